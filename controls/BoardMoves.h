#pragma once

#include <QtGlobal>

// Where a key moves the focus mark of a board whose cells lie row by row in columns, of which
// the first placed hold a button (the others are still being read). Left and Right go to the
// cell before and after in list order, on across the rows; Up and Down go one row, Page Up
// and Page Down pageRows rows, in the same column, down to the last button where the row
// below ends before it; Home and End go to the first and the last button. The mark stops at
// the ends. from: the marked cell (one beyond the placed counts as the last placed). -1 for
// a key that moves nothing, or a board without a button.
qsizetype markMoved(int key, qsizetype from, int columns, qsizetype placed, int pageRows);
// Whether key is one of those that move the mark.
bool movesMark(int key);
