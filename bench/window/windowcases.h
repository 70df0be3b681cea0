// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// One measurement in the process started for it, on a roster of `lines`
// lines of the kind `roster` names ("mixed" or "repeats"):
//
//   chain      Generate in the window until the source box is empty
//   peer       the toolkit's own plain text box given the roster in one
//              write and read back
//   limit      the window's box given the roster in one write and read back
//   literal    the chain line by line through the boxes' own line operations
//   peerchain  the chain run inline on two of the toolkit's plain text boxes
//              through the line list the window had for them
//   longline   on a roster with one line of `longLine` characters: the
//              paste, End on the long line, Generate and Ctrl+End in the
//              right box, in the window
//   longpeer   the same steps on the toolkit's own plain text boxes
//
// Reports its figures as key=value lines; returns the exit code.
struct WindowCase
{
    std::string name;
    int lines = 0;
    std::string roster = "mixed";
    int longLine = 0;
};

int runWindowCase(int argc, char **argv, const WindowCase &which);
