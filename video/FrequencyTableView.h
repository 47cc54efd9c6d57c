#pragma once
// What the frequency table editor reads and changes of its window: the forbidden ranges' and
// the working frequencies' tables, and the three parameter edits with the values still being
// typed into them. FrequencyTablePanel stands for the window's controls; the editor never
// reaches a widget.

#include "channels/PendingField.h"

#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"

#include <QString>

#include <array>

namespace video {

// A table of texts: a header row 0, then data rows; the last row is the empty one that a new
// entry is typed into.
class TextTable {
public:
    virtual ~TextTable() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual QString Cell(int row, int column) const = 0;
    virtual void SetCell(int row, int column, const QString& text) = 0;
    virtual void ClearRow(int row) = 0;
    // Removes data row `row` of the `used` rows in use (ui::StringGrid::RemoveRow).
    virtual void RemoveRow(int row, int used) = 0;
};

// The editor's three parameter edits.
enum class FrequencyParameter { Min, Max, Step };

class FrequencyTableView {
public:
    virtual ~FrequencyTableView() = default;
    virtual TextTable& Ranges() = 0;      // the forbidden ranges: low and high edge
    virtual TextTable& Frequencies() = 0; // the working frequencies: number and frequency
    virtual channels::PendingField& Parameter(FrequencyParameter parameter) = 0;
};

// A window's string grid as a table.
class GridTable : public TextTable {
public:
    explicit GridTable(ui::StringGrid& grid) : grid_(grid) {}

    int RowCount() const override { return grid_.RowCount(); }
    int ColumnCount() const override { return grid_.columnCount(); }
    void SetRowCount(int rows) override { grid_.SetRowCount(rows); }
    QString Cell(int row, int column) const override { return grid_.Cell(row, column); }
    void SetCell(int row, int column, const QString& text) override {
        grid_.SetCell(row, column, text);
    }
    void ClearRow(int row) override { grid_.ClearRow(row); }
    void RemoveRow(int row, int used) override { grid_.RemoveRow(row, used); }

private:
    ui::StringGrid& grid_;
};

// The controls of the editor window.
struct FrequencyTableControls {
    ui::LabeledEdit* LabeledEdit1 = nullptr; // Fmin, MHz
    ui::LabeledEdit* LabeledEdit2 = nullptr; // Fmax, MHz
    ui::LabeledEdit* LabeledEdit3 = nullptr; // dF, MHz
    ui::StringGrid* StringGrid1 = nullptr;   // the forbidden ranges: low and high edge
    ui::StringGrid* StringGrid2 = nullptr;   // the working frequencies: number and frequency
};

class FrequencyTablePanel : public FrequencyTableView {
public:
    explicit FrequencyTablePanel(const FrequencyTableControls& controls)
        : ranges_(*controls.StringGrid1), frequencies_(*controls.StringGrid2),
          parameters_{channels::LineEditField(*controls.LabeledEdit1->Edit()),
                      channels::LineEditField(*controls.LabeledEdit2->Edit()),
                      channels::LineEditField(*controls.LabeledEdit3->Edit())} {}

    TextTable& Ranges() override { return ranges_; }
    TextTable& Frequencies() override { return frequencies_; }
    channels::PendingField& Parameter(FrequencyParameter parameter) override {
        return parameters_[static_cast<size_t>(parameter)];
    }

private:
    GridTable ranges_;
    GridTable frequencies_;
    std::array<channels::LineEditField, 3> parameters_;
};

} // namespace video
