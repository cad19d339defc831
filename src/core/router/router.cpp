/*
 * Turns location strings into chains of matched routes and keeps a stack of built pages in step
 * with them. parseLocation normalises the text, and matchRoutes walks the route tree depth-first.
 * match applies the configured redirect, then builds one RouteState per matched route. go, push
 * and pop each queue a do* operation through run, so navigation started from a builder or a
 * locationChanged handler waits until the current operation ends. doGo plans a fresh entry tree
 * and reconcile keeps the part both trees share, while build and discard create and remove pages;
 * finish then emits locationChanged once per operation when anything changed.
 */
#include "core/router/router.h"

#include "core/debug_log.h"
#include "core/router/router_error_page.h"

#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace keypip {

// Returns a value only when the name was present, so a parameter given with an empty value stays
// distinct from a missing one.
std::optional<QString> RouteState::queryParameter(const QString& name) const
{
    const auto it = queryParameters.constFind(name);
    if (it == queryParameters.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

// The normalised form of a location string: location is the path plus the query text as written,
// segments are the non-empty path pieces, and query holds the decoded pairs.
struct ParsedLocation {
    QString location;
    QString path;
    QStringList segments; // still percent-encoded
    QHash<QString, QString> query;
};

// Drops any fragment, splits off the query at the first '?', and rebuilds the path from non-empty
// segments, so repeated and trailing slashes vanish. Example: "/a//b/?x=1&x=2#top" gives segments
// [a, b], path "/a/b", location "/a/b?x=1&x=2" and query x=2. An empty string gives path and
// location "/".
ParsedLocation parseLocation(const QString& text)
{
    QString rest = text.section(u'#', 0, 0);
    const qsizetype q = rest.indexOf(u'?');
    const QString queryText = q < 0 ? QString() : rest.mid(q + 1);
    if (q >= 0)
        rest.truncate(q);

    ParsedLocation parsed;
    parsed.segments = rest.split(u'/', Qt::SkipEmptyParts);
    parsed.path = u'/' + parsed.segments.join(u'/');
    parsed.location = queryText.isEmpty() ? parsed.path : parsed.path + u'?' + queryText;
    // Only the hash holds decoded keys and values; location keeps the query text exactly as it was
    // given.
    const QUrlQuery query(queryText);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        parsed.query.insert(key, value); // the last of a repeated key wins
    return parsed;
}

// Percent-decodes one segment as UTF-8. Only parameter captures go through this; literal pattern
// pieces are compared with the still-encoded segment.
QString decodeSegment(const QString& segment)
{
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

// One step of a successful match: matchedLocation is the concrete path consumed so far (empty for
// a shell), and fullPath is the route's pattern joined with its parents' patterns.
struct MatchedRoute {
    const Route* route;
    QString matchedLocation;
    QString fullPath;
};

// An absolute path stands alone; any other path is joined to its parent with exactly one slash.
// Example: parent "/users" and ":id" give "/users/:id"; parent "/" and "settings" give
// "/settings".
QString joinPattern(const QString& parent, const QString& path)
{
    if (path.startsWith(u'/'))
        return path;
    if (parent.isEmpty() || parent.endsWith(u'/'))
        return parent + path;
    return parent + u'/' + path;
}

// Depth-first in declaration order; a route that matches a prefix of the path
// but none of whose children match the rest gives way to its next sibling.
bool matchRoutes(const std::vector<Route>& routes, const QStringList& segments, qsizetype consumed,
                 const QString& parentPattern, std::vector<MatchedRoute>& chain,
                 QHash<QString, QString>& params)
{
    for (const Route& route : routes) {
        // A shell consumes no segments and passes the parent pattern on. It counts only when one
        // of its children matches; otherwise it is taken back off the chain.
        if (route.isShell) {
            chain.push_back({&route, QString(), parentPattern});
            if (matchRoutes(route.routes, segments, consumed, parentPattern, chain, params))
                return true;
            chain.pop_back();
            continue;
        }
        const QStringList pattern = route.path.split(u'/', Qt::SkipEmptyParts);
        // A pattern that starts with '/' is anchored at the first segment even when it is nested;
        // any other pattern continues after what the parents consumed.
        const qsizetype start = route.path.startsWith(u'/') ? 0 : consumed;
        // Skips routes whose pattern is longer than what remains. An empty pattern (path "/" or
        // "") always fits and consumes nothing.
        if (start + pattern.size() > segments.size())
            continue;
        QHash<QString, QString> local;
        bool ok = true;
        for (qsizetype i = 0; i < pattern.size() && ok; ++i) {
            const QString& p = pattern.at(i);
            const QString& s = segments.at(start + i);
            // A ":name" piece captures the decoded segment; any other piece must equal the segment
            // exactly, case included.
            if (p.startsWith(u':'))
                local.insert(p.mid(1), decodeSegment(s));
            else
                ok = p == s;
        }
        if (!ok)
            continue;
        const qsizetype end = start + pattern.size();
        const QString fullPath = joinPattern(parentPattern, route.path);
        // Example: route "/users/:id" against segments [users, 42] captures id=42, ends at 2 and
        // records matchedLocation "/users/42".
        chain.push_back({&route, u'/' + segments.first(end).join(u'/'), fullPath});
        // A route that consumes every remaining segment matches without trying its children;
        // otherwise one of its children must match the rest.
        if (end == segments.size() || matchRoutes(route.routes, segments, end, fullPath, chain, params)) {
            // Parameters are added only after the whole branch has matched, so a failed branch
            // leaves none behind. Children insert first, so a parent's value replaces a child's
            // value of the same name.
            params.insert(local);
            return true;
        }
        chain.pop_back();
    }
    return false;
}

} // namespace

// Lays the root stack over the whole widget with no margins, then navigates to the initial
// location, so at least an error page exists once construction ends.
Router::Router(RouterConfig config, QWidget* parent)
    : QWidget(parent), m_config(std::move(config)), m_rootStack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("router"));
    m_rootStack->setObjectName(QStringLiteral("rootNavigator"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rootStack);
    go(m_config.initialLocation);
}

Router::~Router() = default;

Router* Router::of(const QWidget* widget)
{
    // Starts with the widget itself, so passing a Router returns that Router. Returns nullptr when
    // no ancestor is a Router.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // The const_cast is there only so qobject_cast can yield a mutable Router.
        if (auto* router = qobject_cast<Router*>(const_cast<QWidget*>(w)))
            return router;
    }
    return nullptr;
}

// Follows the redirect hook from the parsed location until it returns nothing or the same
// location, then matches the tree. Every state shares the same location, query and merged path
// parameters; states differ only in matchedLocation and fullPath.
RouteMatch Router::match(const QString& location) const
{
    ParsedLocation parsed = parseLocation(location);
    RouteMatch result;

    if (m_config.redirect) {
        // Every location visited in this chain of redirects, so a return to an earlier one is
        // caught.
        QStringList seen{parsed.location};
        for (int redirects = 0;; ++redirects) {
            RouteState probe;
            probe.location = parsed.location;
            probe.path = parsed.path;
            probe.queryParameters = parsed.query;
            probe.router = const_cast<Router*>(this);
            const std::optional<QString> next = m_config.redirect(probe);
            if (!next)
                break;
            const ParsedLocation target = parseLocation(*next);
            // Locations are compared after normalisation, so "/a/" redirecting to "/a" ends the
            // loop instead of counting as a redirect.
            if (target.location == parsed.location)
                break;
            // Checked before each redirect is followed. With redirectLimit 2, two redirects are
            // followed and a third fails; a limit of 0 fails on the first. The message names the
            // location originally asked for.
            if (redirects >= m_config.redirectLimit) {
                result.location = parsed.location;
                result.error = QStringLiteral("too many redirects at ") + location;
                return result;
            }
            // Example: /a redirecting to /b and /b back to /a gives "redirect loop: /a => /b =>
            // /a".
            if (seen.contains(target.location)) {
                result.location = target.location;
                result.error = QStringLiteral("redirect loop: ") + seen.join(QStringLiteral(" => ")) +
                               QStringLiteral(" => ") + target.location;
                return result;
            }
            seen << target.location;
            parsed = target;
        }
    }

    result.location = parsed.location;
    std::vector<MatchedRoute> chain;
    QHash<QString, QString> params;
    // A failed match still carries the redirected location in result.location, which errorEntry
    // shows.
    if (!matchRoutes(m_config.routes, parsed.segments, 0, QString(), chain, params)) {
        result.error = QStringLiteral("no route for ") + parsed.location;
        return result;
    }
    for (const MatchedRoute& m : chain) {
        RouteState state;
        state.location = parsed.location;
        state.path = parsed.path;
        state.matchedLocation = m.matchedLocation;
        state.fullPath = m.fullPath;
        state.pathParameters = params;
        state.queryParameters = parsed.query;
        state.router = const_cast<Router*>(this);
        result.routes.push_back(m.route);
        result.states.push_back(std::move(state));
    }
    return result;
}

void Router::go(const QString& location, const QVariant& extra)
{
    // The lambda copies location and extra, because a queued operation may run after the caller's
    // arguments are gone.
    run([this, location, extra] { doGo(location, extra); });
}

void Router::push(const QString& location, const QVariant& extra)
{
    run([this, location, extra] { doPush(location, extra); });
}

bool Router::pop()
{
    // Answers at once from the current stack. doPop checks again because a queued pop may run
    // after other navigation has changed the stack, so true does not promise a page was removed.
    if (!canPop())
        return false;
    run([this] { doPop(); });
    return true;
}

bool Router::canPop() const
{
    if (m_entries.empty())
        return false;
    const Entry& top = m_entries.back();
    // Poppable with two or more root entries, or with one shell entry holding two or more pages; a
    // shell's single page is never popped out of it.
    return m_entries.size() > 1 || top.children.size() > 1;
}

QString Router::location() const
{
    if (m_entries.empty())
        return QString();
    const Entry& top = m_entries.back();
    // A shell entry stands for its top child, a plain entry for itself.
    return top.children.empty() ? top.location : top.children.back().location;
}

QWidget* Router::currentPage() const
{
    if (m_entries.empty())
        return nullptr;
    const Entry& top = m_entries.back();
    return top.children.empty() ? top.page.data() : top.children.back().page.data();
}

QList<QWidget*> Router::pageStack() const
{
    QList<QWidget*> pages;
    // Lists one level of children under each root entry.
    for (const Entry& e : m_entries) {
        pages << e.page.data();
        for (const Entry& child : e.children)
            pages << child.page.data();
    }
    return pages;
}

void Router::run(std::function<void()> operation)
{
    // Runs the operation at once when idle and otherwise queues it. The first caller drains the
    // queue in order, including anything queued while draining, and only then clears m_busy.
    if (m_busy) {
        m_pending.push_back(std::move(operation));
        return;
    }
    m_busy = true;
    operation();
    while (!m_pending.empty()) {
        auto next = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        next();
    }
    m_busy = false;
}

void Router::finish(const QString& previousLocation)
{
    const QString now = location();
    // m_changed covers edits that leave the top location as it was, such as rebuilding the page at
    // the same location. It is reset so each operation reports only its own changes.
    if (m_changed || now != previousLocation) {
        m_changed = false;
        emit locationChanged(now);
    }
}

// Replaces the whole tree with the planned one; an unmatched location becomes a single error entry
// at the root.
void Router::doGo(const QString& location, const QVariant& extra)
{
    const QString before = this->location();
    const RouteMatch m = match(location);
    std::vector<Entry> targets;
    if (m.ok()) {
        targets = plan(m, extra);
    } else {
        debugLog(QStringLiteral("Router.go: ") + m.error);
        targets.push_back(errorEntry(m, extra));
    }
    // reconcile keeps the entries both trees share from the bottom up and rebuilds from the first
    // difference.
    reconcile(m_entries, targets, m_rootStack);
    finish(before);
}

// Only the last entry of the planned chain is pushed; its planned parents are dropped rather than
// stacked beneath it.
void Router::doPush(const QString& location, const QVariant& extra)
{
    const QString before = this->location();
    const RouteMatch m = match(location);
    if (!m.ok()) {
        debugLog(QStringLiteral("Router.push: ") + m.error);
        m_entries.push_back(errorEntry(m, extra));
        build(m_entries.back(), m_rootStack);
    } else {
        std::vector<Entry> chain = plan(m, extra);
        Entry top = std::move(chain.back());
        // For a shell, only its top child is pushed. It goes into the shell already on top when
        // that shell has the same route; otherwise it becomes the only page of a new shell entry.
        if (top.route->isShell) {
            Entry leaf = std::move(top.children.back());
            top.children.clear();
            // Compared by route pointer, so a different shell, or the same shell lower in the
            // stack, starts a new shell entry.
            if (!m_entries.empty() && m_entries.back().route == top.route) {
                Entry& shell = m_entries.back();
                shell.children.push_back(std::move(leaf));
                build(shell.children.back(), shell.stack);
                showTop(shell.children, shell.stack);
            } else {
                top.children.push_back(std::move(leaf));
                m_entries.push_back(std::move(top));
                // Building the new shell also builds its one child into the shell's own stack.
                build(m_entries.back(), m_rootStack);
            }
        } else {
            m_entries.push_back(std::move(top));
            build(m_entries.back(), m_rootStack);
        }
    }
    // Brings the root's top entry to the front on every branch.
    showTop(m_entries, m_rootStack);
    // Set in every case, so pushing the current location again still emits locationChanged.
    m_changed = true;
    finish(before);
}

// Removes the top page of the top shell while that shell has more than one page; otherwise removes
// the whole top root entry with everything inside it.
bool Router::doPop()
{
    if (!canPop())
        return false;
    const QString before = location();
    Entry& top = m_entries.back();
    if (top.children.size() > 1) {
        discard(top.children.back(), top.stack);
        top.children.pop_back();
        showTop(top.children, top.stack);
    } else {
        discard(top, m_rootStack);
        m_entries.pop_back();
        showTop(m_entries, m_rootStack);
    }
    m_changed = true;
    finish(before);
    return true;
}

// Top-level routes of the chain go to the root stack; everything under a
// shell goes into that shell's own stack.
std::vector<Router::Entry> Router::plan(const RouteMatch& match, const QVariant& extra) const
{
    std::vector<Entry> root;
    Entry* shell = nullptr;
    // Entries before the first shell go to the root list. That shell goes there too, and every
    // later entry of the chain becomes one of its children, flat and in order.
    for (size_t i = 0; i < match.routes.size(); ++i) {
        Entry e;
        e.route = match.routes[i];
        e.state = match.states[i];
        e.state.extra = extra;
        // Only the last matched route is the leaf.
        e.leaf = i + 1 == match.routes.size();
        // A parent beneath the target stands at its own path, which is where
        // popping back to it leads.
        e.location = e.leaf ? e.state.location : e.state.matchedLocation;
        // A plain route with no builder still gets an entry, marked with an error so build shows
        // the error page in its place.
        if (!e.route->isShell && !e.route->builder)
            e.state.error = QStringLiteral("no page yet for ") + e.state.matchedLocation;
        if (shell) {
            shell->children.push_back(std::move(e));
        } else {
            root.push_back(std::move(e));
            // root is never appended to after this, so the pointer into it stays valid.
            if (root.back().route->isShell)
                shell = &root.back();
        }
    }
    return root;
}

// Has no route. Its state is rebuilt from the match's location, with matchedLocation set to the
// bare path, and it is always a leaf.
Router::Entry Router::errorEntry(const RouteMatch& match, const QVariant& extra) const
{
    Entry e;
    const ParsedLocation parsed = parseLocation(match.location);
    e.state.location = parsed.location;
    e.state.path = parsed.path;
    e.state.matchedLocation = parsed.path;
    e.state.queryParameters = parsed.query;
    e.state.extra = extra;
    e.state.error = match.error;
    e.state.router = const_cast<Router*>(this);
    e.location = e.state.location;
    e.leaf = true;
    return e;
}

// Pages stay for the same route at the same matched location. A page built at
// the top of its chain was given the query and extra, so those must match too
// when it is to be the top again; parents never depend on them.
bool Router::sameEntry(const Entry& existing, const Entry& target)
{
    if (existing.route != target.route)
        return false;
    // Error entries without a route are kept only for the same location and message.
    if (!target.route)
        return existing.state.location == target.state.location && existing.state.error == target.state.error;
    // Shells with the same route are always kept; reconcile compares their children separately.
    if (target.route->isShell)
        return true;
    if (existing.state.matchedLocation != target.state.matchedLocation ||
        existing.state.error != target.state.error)
        return false;
    // Example: going from /list?page=1 to /list?page=2 rebuilds the list page, while going from
    // /list?page=1 to /list/7 keeps it as the parent.
    return !(target.leaf && existing.leaf) ||
           (existing.state.queryParameters == target.state.queryParameters &&
            existing.state.extra == target.state.extra);
}

void Router::reconcile(std::vector<Entry>& current, std::vector<Entry>& targets, QStackedWidget* stack)
{
    // Keeps the longest common prefix, updating each kept entry's location but not its state, and
    // recurses into kept shells. Entries above the prefix are discarded from the top down, then
    // the remaining targets are moved in and built, and the new top is shown.
    size_t keep = 0;
    while (keep < current.size() && keep < targets.size() && sameEntry(current[keep], targets[keep])) {
        Entry& kept = current[keep];
        kept.location = targets[keep].location;
        if (kept.route && kept.route->isShell)
            reconcile(kept.children, targets[keep].children, kept.stack);
        ++keep;
    }
    if (keep != current.size() || keep != targets.size())
        m_changed = true;
    // Removed from the back, so pages leave their stack in the reverse of the order they were
    // built.
    while (current.size() > keep) {
        discard(current.back(), stack);
        current.pop_back();
    }
    for (size_t i = keep; i < targets.size(); ++i) {
        current.push_back(std::move(targets[i]));
        build(current.back(), stack);
    }
    showTop(current, stack);
}

void Router::build(Entry& entry, QStackedWidget* stack)
{
    // Every path through here ends with a page in the stack: a shell's frame or bare stack, a
    // builder's page, or an error page.
    QWidget* page = nullptr;
    if (entry.route && entry.route->isShell) {
        // The shell's own stack is made first, so shellBuilder can place it inside the frame it
        // returns.
        entry.stack = new QStackedWidget;
        entry.stack->setObjectName(QStringLiteral("shellNavigator"));
        if (entry.route->shellBuilder)
            page = entry.route->shellBuilder(entry.state, entry.stack);
        // Without a frame from shellBuilder, the shell's stack itself becomes the page.
        if (!page)
            page = entry.stack;
        else if (!page->isAncestorOf(entry.stack))
            entry.stack->setParent(page); // keeps it owned even when the frame forgot it
        // The planned children are moved out and the vector is cleared, because a moved-from
        // vector's contents are unspecified. They are then built into the shell's stack by
        // reconciling against an empty list.
        std::vector<Entry> children = std::move(entry.children);
        entry.children.clear();
        reconcile(entry.children, children, entry.stack);
    } else if (entry.route && entry.route->builder) {
        page = entry.route->builder(entry.state);
        // A builder that returns nullptr leads to an error page rather than an empty slot.
        if (!page)
            entry.state.error = QStringLiteral("no page for ") + entry.state.location;
    }
    if (!page) {
        debugLog(QStringLiteral("Router.build: ") + entry.state.error);
        page = buildErrorPage(entry.state);
    }
    entry.page = page;
    // The stack takes ownership of the page until discard removes it.
    stack->addWidget(page);
    m_changed = true;
}

QWidget* Router::buildErrorPage(RouteState state)
{
    // The configured builder may decline by returning nullptr; the built-in error page is the
    // fallback.
    if (m_config.errorBuilder) {
        if (QWidget* page = m_config.errorBuilder(state))
            return page;
    }
    return new RouterErrorPage(state);
}

void Router::discard(Entry& entry, QStackedWidget* stack)
{
    // Children leave first, top down, from the entry's own stack.
    for (auto it = entry.children.rbegin(); it != entry.children.rend(); ++it)
        discard(*it, entry.stack);
    entry.children.clear();
    if (entry.page) {
        // Removal and hiding take effect at once, so the page vanishes before its deferred
        // deletion.
        stack->removeWidget(entry.page);
        entry.page->hide();
        // Later, because the page may be inside one of its own handlers now.
        entry.page->deleteLater();
    }
    // Skipped when the stack is the page itself, which was already scheduled above.
    if (entry.stack && entry.stack != entry.page)
        entry.stack->deleteLater();
    m_changed = true;
}

void Router::showTop(const std::vector<Entry>& entries, QStackedWidget* stack)
{
    // An empty list, or a top entry without a page, leaves the current widget as it is.
    if (!entries.empty() && entries.back().page)
        stack->setCurrentWidget(entries.back().page);
}

} // namespace keypip
