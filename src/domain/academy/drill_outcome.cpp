/*
 * Works out the pass mark and the next chapter for the chapter drills, and builds the text and
 * buttons of the dialogs shown after a screen and after graduation. The dialogs are plain
 * DialogSpec values; each text fragment is passed separately through the "DrillOutcome"
 * translation context, with the numbers joined in between.
 */
#include "domain/academy/drill_outcome.h"

#include "domain/typing/typing_metrics.h"

#include <QCoreApplication>

namespace keypip {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DrillOutcome", text);
}

} // namespace

double drillPassMarkPercent(const ChapterDrill* drill, bool youngBand)
{
    // Without a chapter the mark is the fixed 90; with one, a young-band ratio of 0.85 gives 85.0.
    if (!drill)
        return 90.0;
    return 100.0 * (youngBand ? drill->passAccuracyYoung : drill->passAccuracy);
}

std::optional<QString> nextChapterIdAfter(const QString& chapterId)
{
    if (chapterId == QLatin1String("ch1"))
        return QStringLiteral("ch2");
    if (chapterId == QLatin1String("ch2"))
        return QStringLiteral("ch3");
    // Any other id, "ch3" included, unlocks nothing.
    return std::nullopt;
}

DialogSpec drillResultDialog(const DrillSegmentOutcome& o)
{
    const QString acc = QString::number(roundPercent(o.accuracy));
    const QString cpm = QString::number(o.cpm);
    const QString mark = QString::number(roundPercent(o.passMark));
    DialogSpec d;
    // Ordinary screens and non-final assessments get one button whose label depends on hasNext;
    // both labels return "ok".
    if (!o.isFinalAssessment()) {
        d.title = tr("本段完成");
        d.body = tr("准确率 ") + acc + tr("% · 速度 ") + cpm + tr(" CPM");
        d.buttons = {{o.hasNext ? tr("继续") : tr("完成"), QStringLiteral("ok"), true}};
        return d;
    }
    // Badge, unlocked chapter and graduation lines are appended only when set, in that order.
    if (o.passed()) {
        d.title = tr("章节测验通过！");
        d.body = tr("准确率 ") + acc + tr("%（及格线 ") + mark + tr("%）\n速度 ") + cpm + tr(" CPM");
        if (o.completionBadge)
            d.body += tr("\n\n获得徽章：") + *o.completionBadge;
        if (o.nextChapterId)
            d.body += tr("\n\n已解锁下一章：") + *o.nextChapterId;
        if (o.graduates)
            d.body += tr("\n\n🎓 指法学院 MVP 毕业！可前往单词冒险。");
        d.buttons = {{tr("完成"), QStringLiteral("ok"), true}};
        return d;
    }
    d.title = tr("未达到及格线");
    d.body = tr("准确率 ") + acc + tr("%，需要 ") + mark + tr("% 才能通关。\n再练一次测验吧！");
    // A failed final assessment offers "retry" on the left and the emphasised "ok" on the right.
    d.buttons = {{tr("再练一次"), QStringLiteral("retry"), false}, {tr("返回"), QStringLiteral("ok"), true}};
    return d;
}

DialogSpec drillGraduationDialog(double accuracy, int cpm)
{
    DialogSpec d;
    d.title = tr("🎓 指法学院 MVP 毕业！");
    d.body = tr("准确率 ") + QString::number(roundPercent(accuracy)) + tr("% · 速度 ") + QString::number(cpm)
             + tr(" CPM\n\n已解锁单词冒险，去海底世界练单词吧！");
    // The emphasised right button returns "adventure"; the left one returns "back".
    d.buttons = {{tr("返回学院"), QStringLiteral("back"), false},
                 {tr("去单词冒险"), QStringLiteral("adventure"), true}};
    return d;
}

} // namespace keypip
