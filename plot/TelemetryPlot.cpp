#include "plot/TelemetryPlot.h"

#include "plot/ChartCanvas.h"
#include "plot/GridLines.h"
#include "plot/PictureElement.h"
#include "plot/SeriesLines.h"

#include "ui/LogPane.h"

#include <qcustomplot.h>

#include <QDateTime>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace plot {

namespace {

struct ChartDesign {
    const char* title;
    Series base;
    Series subscriber;
    const char* baseName;
    const char* subscriberName;
    std::optional<std::pair<double, double>> fixed;
};

// Levels run from the weakest figure the console shows (-125 dBm) up; qualities are percent.
const ChartDesign kDesigns[TelemetryPlot::kCharts] = {
    {"Рівень сигналу, dBm", Series::BaseLevel, Series::SubscriberLevel, "База", "Абонент",
     std::pair{-130.0, -20.0}},
    {"Потік, %", Series::ReceivedQuality, Series::TransmittedQuality, "АНТ1/АНТ2", "АНТ3",
     std::pair{0.0, 100.0}},
    {"Напруга живлення, V", Series::BaseVoltage, Series::SubscriberVoltage, "База", "Абонент",
     std::nullopt},
    {"Температура, °C", Series::BaseTemperature, Series::SubscriberTemperature, "База", "Абонент",
     std::nullopt},
};

// The base station's series and the subscriber's.
const QColor kLineColours[2] = {QColor(32, 159, 223), QColor(153, 202, 83)};

const QColor kGridColour(225, 225, 225);

constexpr int kLostSize = 6;

// A chart's title, bold, in the middle above its plot area.
PictureElement* Title(QCustomPlot* plot, const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 4, metrics.height() + 4);
    return new PictureElement(plot, size, Qt::Horizontal, [text, font, size](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    });
}

QPixmap LostMark(const QColor& colour) {
    QPixmap mark(kLostSize + 1, kLostSize + 1);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour);
    p.setBrush(colour);
    p.drawEllipse(QPointF(mark.width() / 2.0, mark.height() / 2.0), kLostSize / 2.0,
                  kLostSize / 2.0);
    return mark;
}

struct KeyEntry {
    QString name;
    QColor colour;
    bool mark; // a lost tick's mark, else a line
};

// A chart's legend: a line or a mark and its name a row, as QCustomPlot's legend draws them.
PictureElement* Key(QCustomPlot* plot, const std::vector<KeyEntry>& entries, const QFont& font) {
    const QFontMetrics metrics(font);
    const QSize icon(32, 18);
    const QMargins margins(7, 5, 7, 4);
    const int padding = 7;
    const int rowHeight = std::max(icon.height(), metrics.height());
    int textWidth = 0;
    for (const KeyEntry& e : entries)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(e.name));
    const int rows = static_cast<int>(entries.size());
    const QSize size(margins.left() + icon.width() + padding + textWidth + margins.right(),
                     margins.top() + rows * rowHeight + (rows - 1) * 3 + margins.bottom());
    return new PictureElement(plot, size, Qt::Vertical, [=](QPainter& p) {
        p.setFont(font);
        for (int r = 0; r < rows; ++r) {
            const KeyEntry& e = entries[static_cast<std::size_t>(r)];
            const int top = margins.top() + r * (rowHeight + 3);
            const QRect iconRect(margins.left(), top + (rowHeight - icon.height()) / 2,
                                 icon.width(), icon.height());
            if (e.mark) {
                p.setPen(e.colour);
                p.setBrush(e.colour);
                p.drawEllipse(QPointF(iconRect.center()) + QPointF(0.5, 0.5), kLostSize / 2.0,
                              kLostSize / 2.0);
            } else {
                p.setPen(QPen(e.colour, 1));
                const double y = iconRect.top() + icon.height() / 2.0 + 0.5;
                p.drawLine(QPointF(iconRect.left(), y), QPointF(iconRect.right() + 1, y));
            }
            p.setPen(Qt::black);
            p.drawText(QRect(iconRect.right() + 1 + padding, top, textWidth, rowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, e.name);
        }
    });
}

// The plot's keys are seconds since the epoch, as the time axis reads them.
double Key(qint64 ms) {
    return static_cast<double>(ms) / 1000.0;
}
qint64 Ms(double key) {
    return std::llround(key * 1000.0);
}

// A line a minute, labelled with the local time.
class MinuteTicker : public QCPAxisTickerFixed {
public:
    MinuteTicker() {
        setTickStep(60);
        setScaleStrategy(QCPAxisTickerFixed::ssNone);
    }

protected:
    // The labels of the minutes shown, made once: the axis scrolls by a second a tick.
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        const qint64 minute = std::llround(tick / 60.0);
        const auto known = labels_.constFind(minute);
        if (known != labels_.cend())
            return *known;
        if (labels_.size() > 64)
            labels_.clear();
        return *labels_.insert(
            minute,
            QDateTime::fromMSecsSinceEpoch(minute * 60'000).toString(QStringLiteral("hh:mm")));
    }

private:
    QHash<qint64, QString> labels_;
};

// A series' points with a NaN between its segments, where the line breaks.
QVector<QPointF> LineData(const TelemetryHistory& history, Series series) {
    const std::deque<Point>& points = history.Points(series);
    const std::vector<std::size_t> starts = history.SegmentStarts(series);
    QVector<QPointF> data;
    data.reserve(static_cast<qsizetype>(points.size() + starts.size()));
    auto next = starts.begin();
    std::size_t i = 0;
    for (const Point& p : points) {
        const double key = Key(p.timeMs);
        if (next != starts.end() && *next == i) {
            if (i > 0)
                data.append(QPointF(key, std::numeric_limits<double>::quiet_NaN()));
            ++next;
        }
        data.append(QPointF(key, p.value));
        ++i;
    }
    return data;
}

// Shown as the accessors give it: ms since the epoch and the figure.
QPointF Figure(double key, double value) {
    return QPointF(static_cast<double>(Ms(key)), value);
}

QList<QPointF> PointsOf(const QCPGraph& graph) {
    QList<QPointF> list;
    for (const QCPGraphData& d : *graph.data())
        list.append(Figure(d.key, d.value));
    return list;
}

} // namespace

TelemetryPlot::TelemetryPlot(const TelemetryHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history) {
    setObjectName(QStringLiteral("TelemetryPlot"));
    setWindowTitle(QStringLiteral("Графік телеметрії"));
    resize(720, 860);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 4, 4, 4);
    plot_ = new ChartCanvas(this);
    plot_->setObjectName(QStringLiteral("Charts"));
    rows->addWidget(plot_);

    // Each chart is a title above a plot area with its legend to the right; the legends share
    // one column, and the margin group gives every plot area the same left and right edges.
    // Titles and legends are pictures made once.
    QCPLayoutGrid* grid = plot_->plotLayout();
    grid->clear();
    grid->setRowSpacing(0);
    grid->setColumnSpacing(4);
    plot_->setAutoAddPlottableToLegend(false);
    delete plot_->legend;
    plot_->legend = nullptr;
    auto* aligned = new QCPMarginGroup(plot_);
    const QSharedPointer<QCPAxisTicker> minutes(new MinuteTicker);
    const QColor lostColour = ui::LogColourValue(orv::LogColour::Red);
    // The lost ticks' marks: a disc copied from a picture, cheaper than a circle drawn anew.
    QCPScatterStyle lostMark(LostMark(lostColour));
    lostMark.setPen(lostColour);
    lostMark.setBrush(lostColour);
    QFont titleFont = font();
    titleFont.setBold(true);
    for (int i = 0; i < kCharts; ++i) {
        const ChartDesign& design = kDesigns[i];
        Chart& c = charts_[i];
        c.fixed = design.fixed;
        grid->addElement(2 * i, 0, Title(plot_, QString::fromUtf8(design.title), titleFont));
        c.area = new QCPAxisRect(plot_);
        grid->addElement(2 * i + 1, 0, c.area);
        c.area->setMarginGroup(QCP::msLeft | QCP::msRight, aligned);
        QCPAxis* time = c.area->axis(QCPAxis::atBottom);
        QCPAxis* value = c.area->axis(QCPAxis::atLeft);
        time->setTicker(minutes);
        time->setSubTicks(false);
        value->setSubTicks(false);
        // The hidden top and right axes work out no ticks.
        for (QCPAxis* unused : {c.area->axis(QCPAxis::atTop), c.area->axis(QCPAxis::atRight)}) {
            unused->setTicks(false);
            unused->setTickLabels(false);
        }
        // The charts share their time axis: only the bottom one names the minutes.
        time->setTickLabels(i == kCharts - 1);
        new GridLines(c.area, kGridColour);
        c.lines = new SeriesLines(c.area, {kLineColours[0], kLineColours[1]});
        const std::vector<KeyEntry> lineKeys = {
            {QString::fromUtf8(design.baseName), kLineColours[0], false},
            {QString::fromUtf8(design.subscriberName), kLineColours[1], false}};
        std::vector<KeyEntry> key = lineKeys;
        c.lost = plot_->addGraph(time, value);
        c.lost->setName(QStringLiteral("Втрачено"));
        c.lost->setLineStyle(QCPGraph::lsNone);
        c.lost->setScatterStyle(lostMark);
        key.push_back({c.lost->name(), lostColour, true});
        // The legend in the middle of the chart's height.
        grid->addElement(2 * i + 1, 1, Key(plot_, key, font()));
    }
    // The legends' column as narrow as their names.
    grid->setColumnStretchFactors({1, 0.01});
    // Lines and marks without antialiasing: 8 × 600 points drawn pixel by pixel cost a tenth.
    plot_->setNotAntialiasedElements(QCP::aePlottables | QCP::aeScatters);
}

void TelemetryPlot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void TelemetryPlot::Refresh() {
    if (!isVisible())
        return;
    for (int i = 0; i < kCharts; ++i)
        Draw(charts_[i], i);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TelemetryPlot::Draw(Chart& c, int index) {
    const ChartDesign& design = kDesigns[index];
    const qint64 end =
        history_.LatestMs() > 0 ? history_.LatestMs() : QDateTime::currentMSecsSinceEpoch();
    c.area->axis(QCPAxis::atBottom)->setRange(Key(end - TelemetryHistory::kSpanMs), Key(end));

    const Series both[2] = {design.base, design.subscriber};
    double low = 0;
    double high = 1;
    if (c.fixed) {
        std::tie(low, high) = *c.fixed;
    } else {
        bool any = false;
        for (const Series series : both) {
            for (const Point& p : history_.Points(series)) {
                low = any ? std::min(low, p.value) : p.value;
                high = any ? std::max(high, p.value) : p.value;
                any = true;
            }
        }
        // Whole units around the figures, never a flat range.
        low = std::floor(low) - 1;
        high = std::ceil(high) + 1;
    }
    c.area->axis(QCPAxis::atLeft)->setRange(low, high);
    for (int s = 0; s < 2; ++s)
        c.lines->Set(s, LineData(history_, both[s]));
    QVector<QCPGraphData> lost;
    lost.reserve(static_cast<qsizetype>(history_.LostTicks().size()));
    for (qint64 t : history_.LostTicks())
        lost.append(QCPGraphData(Key(t), low));
    c.lost->data()->set(lost, true);
}

const QVector<QPointF>& TelemetryPlot::LineOf(Series series) const {
    for (int i = 0; i < kCharts; ++i) {
        if (kDesigns[i].base == series)
            return charts_[i].lines->Points(0);
        if (kDesigns[i].subscriber == series)
            return charts_[i].lines->Points(1);
    }
    return charts_.front().lines->Points(0); // every series has its chart
}

QList<QPointF> TelemetryPlot::Shown(Series series) const {
    QList<QPointF> list;
    for (const QPointF& p : LineOf(series)) {
        if (!std::isnan(p.y()))
            list.append(Figure(p.x(), p.y()));
    }
    return list;
}

QList<QList<QPointF>> TelemetryPlot::ShownSegments(Series series) const {
    QList<QList<QPointF>> segments;
    bool broken = true;
    for (const QPointF& p : LineOf(series)) {
        if (std::isnan(p.y())) {
            broken = true;
            continue;
        }
        if (broken)
            segments.append(QList<QPointF>());
        broken = false;
        segments.last().append(Figure(p.x(), p.y()));
    }
    return segments;
}

QList<QPointF> TelemetryPlot::LostShown(int chart) const {
    return PointsOf(*charts_.at(chart).lost);
}

QColor TelemetryPlot::LostColour(int chart) const {
    return charts_.at(chart).lost->scatterStyle().brush().color();
}

std::pair<double, double> TelemetryPlot::ValueRange(int chart) const {
    const QCPRange range = charts_.at(chart).area->axis(QCPAxis::atLeft)->range();
    return {range.lower, range.upper};
}

std::pair<qint64, qint64> TelemetryPlot::TimeRange() const {
    const QCPRange range = charts_.front().area->axis(QCPAxis::atBottom)->range();
    return {Ms(range.lower), Ms(range.upper)};
}

QRect TelemetryPlot::PlotArea(int chart) const {
    return charts_.at(chart).area->rect().translated(plot_->pos());
}

} // namespace plot
