#pragma once

class QStackedWidget;
class QWidget;

namespace keypip {

// Wraps a page's content so the academy's music plays while the page exists.
QWidget* academyMusicScope(QWidget* content);

// The frame of an academy page that is either a status view (loading or an
// error) or its body: the app bar above a stack of the two, inside the
// academy's music. Fills `page` and returns the stack (status first).
QStackedWidget* mountAcademyPage(QWidget* page, QWidget* appBar, QWidget* status, QWidget* body);

} // namespace keypip
