#pragma once
// The video frequency table editor: forbidden ranges and the working frequency list.

#include <QWidget>

namespace video {

class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
};

} // namespace video
