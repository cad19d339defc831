#pragma once

class QWidget;

namespace keypip {

// Wraps a page's content so the academy's music plays while the page exists.
QWidget* academyMusicScope(QWidget* content);

} // namespace keypip
