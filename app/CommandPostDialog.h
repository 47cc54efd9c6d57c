#pragma once
// The command post's settings as the operator edits them (menu "Налаштування"): on or off, the
// broker's host and port, TLS with its certificate authority and an optional certificate and key
// of the console, a user name and password, and the console's name. The password is only
// typed here: it goes to the credential store, never to the settings.

#include "post/PostSettings.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

namespace app {

class CommandPostDialog : public QDialog {
    Q_OBJECT
public:
    CommandPostDialog(const post::PostSettings& settings, QWidget* parent = nullptr);

    post::PostSettings Settings() const;
    // Whether the operator typed a password (an empty field left alone keeps the stored one).
    bool PasswordTyped() const { return passwordTyped_; }
    QString Password() const { return password_->text(); }

private:
    QLineEdit* FileEdit(const QString& name, const QString& text, const QString& filter);
    void UpdateEnabled();

    QCheckBox* enabled_;
    QLineEdit* host_;
    QSpinBox* port_;
    QCheckBox* tls_;
    QLineEdit* ca_;
    QLineEdit* cert_;
    QLineEdit* key_;
    QLineEdit* user_;
    QLineEdit* password_;
    QLineEdit* name_;
    QWidget* caRow_ = nullptr;
    QWidget* certRow_ = nullptr;
    QWidget* keyRow_ = nullptr;
    bool passwordTyped_ = false;
};

} // namespace app
