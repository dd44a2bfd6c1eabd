#pragma once
// The till's lists worked by a finger: a drag moves the list (on a little after a flick)
// and selects nothing; a touch on a moving list only stops it; a tap selects the row under
// the finger; a second tap on that row within the double-click interval is the view's double
// click. A mouse keeps the view's own ways. One call per list, after its set-up.

class QAbstractItemView;

namespace dokunmatik_liste {

void kur(QAbstractItemView* liste);

} // namespace dokunmatik_liste
