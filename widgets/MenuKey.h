#pragma once

class QKeyEvent;
class QWidget;

// The keys that ask for the focused control's context menu: the Menu key, and Shift+F10 as
// on every desktop where a keyboard has no Menu key.
bool isMenuKey(const QKeyEvent &event);
// Asks widget for its context menu as those keys do: a request from the keyboard, for the
// place its input method is told of (the current item, the marked cell).
void requestMenuByKey(QWidget *widget);
