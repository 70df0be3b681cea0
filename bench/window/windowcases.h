// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// One measurement of Generate in the real window, in the process started
// for it: "baseline" (the window with no text), "chain" (Generate until the
// source box is empty), "limit" (the roster set into the target box once and
// read back), "literal" (the chain line by line through the boxes' own line
// operations), or "rounds" (memory over ten Generates with both boxes
// emptied between them). Reports its figures as key=value lines; returns the exit code.
int runWindowCase(int argc, char **argv, const std::string &name, int lines);
