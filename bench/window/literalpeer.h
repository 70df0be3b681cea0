#pragma once

class QPlainTextEdit;

// The reordering chain done the plain way, straight on the two text boxes
// and one line at a time: read line i of the source box, look for an equal
// line in the pass so far by walking it, cut the line out of the box with a
// cursor, and add the pass to the target box at its end. It does what the
// window's Generate does, all in one go on the calling thread, and is here
// only to show what the window's way of working saves. Returns the passes run.
int runLiteralChain(QPlainTextEdit &source, QPlainTextEdit &target);
