#pragma once

#include "core/router/router.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace keypip::test {

// A page that remembers what its builder was told; named by its route pattern.
class ProbePage : public QWidget {
public:
    explicit ProbePage(const RouteState& s) : state(s) { setObjectName(s.fullPath); }
    RouteState state;
};

inline PageBuilder probe()
{
    return [](const RouteState& s) { return new ProbePage(s); };
}

// A shell frame that only holds the child stack; counts how often it is built.
inline ShellBuilder probeShell(int* builds = nullptr)
{
    return [builds](const RouteState&, QWidget* child) {
        if (builds)
            ++*builds;
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("shellFrame"));
        auto* layout = new QVBoxLayout(frame);
        layout->addWidget(child);
        return frame;
    };
}

// Gives every route a probe page and the shell a frame, in place of the real pages,
// so the router's mechanics are tested on the real table alone.
inline void attachProbes(std::vector<Route>& routes, int* shellBuilds = nullptr)
{
    for (Route& r : routes) {
        if (r.isShell)
            r.shellBuilder = probeShell(shellBuilds);
        else
            r.builder = probe();
        attachProbes(r.routes, shellBuilds);
    }
}

inline QStringList names(const QList<QWidget*>& pages)
{
    QStringList out;
    for (QWidget* p : pages)
        out << (p ? p->objectName() : QStringLiteral("<null>"));
    return out;
}

inline const RouteState& stateOf(QWidget* page)
{
    static const RouteState none;
    auto* probe = dynamic_cast<ProbePage*>(page);
    return probe ? probe->state : none;
}

} // namespace keypip::test
