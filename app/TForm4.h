#pragma once
// The About window.

#include <QLabel>
#include <QWidget>

namespace app {

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Label1; // program name
    QLabel* Label2; // version
    QLabel* Label3; // maker
};

} // namespace app
