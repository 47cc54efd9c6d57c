#pragma once
// The About window.

#include <QLabel>
#include <QWidget>

namespace app {

// The version the About window shows (the devices' software generation it was designed for).
inline constexpr char kAboutVersion[] = "27.07.23";

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Label1; // program name
    QLabel* Label2; // version
    QLabel* Label3; // maker
};

} // namespace app
