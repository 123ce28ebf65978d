// The wheel over the options window's value controls: a combo box, spin box
// or slider takes it only while it has the focus, so that scrolling a page
// with the wheel leaves the values that pass under the pointer as they are.
#pragma once

class QWidget;

namespace vardeck::config {

// Makes every combo box, spin box and slider (not the scroll bars) under
// `root` take the wheel only with the focus: a click or Tab gives them the
// focus, the wheel never does; an unfocused one passes the wheel on to what
// holds it (the page's or the window's scroll area). Controls made later
// need another call; a second call on a guarded control changes nothing.
void takeWheelOnlyWithFocus(QWidget* root);

} // namespace vardeck::config
