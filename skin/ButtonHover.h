// Hover tracking shared by the skin buttons that keep their own hover flag.
// While the mouse is over such a button it holds the capture, so it sees the
// move that takes the mouse away, and it asks for WM_MOUSELEAVE besides.
#pragma once
#include "Button.h"

// For WM_MOUSEMOVE, after the standard handling. Returns true when the button
// has just taken the capture: the mouse is over it, a window of the program
// is active and it has an owner.
bool HoverOnMouseMove(CButton& button, BOOL& hover, UINT flags, CPoint point);
// For WM_CAPTURECHANGED, before the standard handling.
void HoverOnCaptureChanged(CButton& button, BOOL hover, CWnd* next);
// For WM_MOUSELEAVE and WM_KILLFOCUS.
void HoverEnd(CButton& button, BOOL& hover);
// For WM_LBUTTONDOWN, before the standard handling: a press activates the
// owner first.
void ActivateOwnerOnPress(CButton& button);
