#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace keypip {

class ProviderContainer;
class ProviderSubscription;

// The warning strip shown while the active child's progress is kept only in memory
// (progressPersistenceProvider is false): an orange strip with a line of text across
// the full width. Loading, an error or a database on disk show nothing.
//
// Two ways to use it: as a column around a page (the page given to the constructor
// fills the room under the strip), or alone as the strip a frame places above its
// pages (MainShellPage::setPersistenceBanner). Either way it follows the provider,
// so a child switch or a database that opens again hides it.
class PersistenceBanner : public QWidget {
    Q_OBJECT
public:
    explicit PersistenceBanner(QWidget* child = nullptr, QWidget* parent = nullptr);
    PersistenceBanner(QWidget* child, ProviderContainer& container, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    bool isStripShown() const;
    QWidget* strip() const { return m_strip; }

    static QString text();

private:
    void refresh();

    ProviderSubscription* m_providers = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_text = nullptr;
    QWidget* m_child = nullptr;
};

} // namespace keypip
