/*
 * Condenses chapter rows and counts into a ProgressSnapshot and renders it as one translated
 * summary line; fromChapters fills only the two chapter lists and leaves the counts at zero.
 */
#include "domain/progress/progress_snapshot.h"

#include <QCoreApplication>

namespace keypip {

ProgressSnapshot ProgressSnapshot::fromChapters(const QList<ChapterProgress>& chapters)
{
    ProgressSnapshot s;
    for (const ChapterProgress& c : chapters) {
        // Available and locked chapters appear in neither list.
        if (c.status == ChapterStatus::completed)
            s.completedChapters.append(c.chapterId);
        else if (c.status == ChapterStatus::inProgress)
            s.inProgressChapters.append(c.chapterId);
    }
    return s;
}

bool ProgressSnapshot::hasAnyProgress() const
{
    return !completedChapters.isEmpty() || !inProgressChapters.isEmpty() || sessionCount > 0 ||
           stageCount > 0;
}

QString ProgressSnapshot::summaryLine() const
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("ProgressSnapshot", text); };
    // Chapter ids are joined with the ideographic enumeration comma, so ch1 and ch2 become
    // "ch1、ch2".
    const QString listSeparator = QStringLiteral("、");
    QStringList parts;
    if (!completedChapters.isEmpty())
        parts << tr("已完成 %1").arg(completedChapters.join(listSeparator));
    if (!inProgressChapters.isEmpty())
        parts << tr("学习中 %1").arg(inProgressChapters.join(listSeparator));
    if (sessionCount > 0)
        parts << tr("%1 次练习记录").arg(sessionCount);
    if (stageCount > 0)
        parts << tr("冒险通关 %1 关").arg(stageCount);
    // With all four parts empty, the line falls back to the registration hint instead of an empty
    // string.
    if (parts.isEmpty())
        return tr("尚无练习记录，注册后可长期保存进度");
    return parts.join(QStringLiteral(" · "));
}

} // namespace keypip
