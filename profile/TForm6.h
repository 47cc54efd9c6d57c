#pragma once
// The path profile window: two line graphs of per-channel signal levels.

#include <QWidget>

namespace profile {

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
};

} // namespace profile
