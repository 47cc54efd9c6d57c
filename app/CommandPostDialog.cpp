/*
 * Fills a form from the given settings and hands back an edited copy through Settings; saving is
 * left to the caller once the dialog is accepted. Two check boxes steer the rest: UpdateEnabled
 * derives from them which fields can be edited, and a change of TLS may also move the port. The
 * password travels apart from the settings, as a field that starts empty and a flag that tells
 * whether it was edited.
 */
#include "app/CommandPostDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSysInfo>

namespace app {

CommandPostDialog::CommandPostDialog(const post::PostSettings& settings, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CommandPostDialog"));
    setWindowTitle(QStringLiteral("Командний пункт"));
    // The layout gives the widgets added to it this dialog as parent, so those created below
    // without one are deleted with it.
    auto* form = new QFormLayout(this);

    enabled_ = new QCheckBox(QStringLiteral("&Надсилати стан і телеметрію на командний пункт"));
    enabled_->setObjectName(QStringLiteral("PostEnabled"));
    enabled_->setChecked(settings.enabled);
    form->addRow(enabled_);

    host_ = new QLineEdit(settings.broker.host);
    host_->setObjectName(QStringLiteral("PostHost"));
    form->addRow(QStringLiteral("&Брокер MQTT:"), host_);
    port_ = new QSpinBox;
    port_->setObjectName(QStringLiteral("PostPort"));
    // The range must come before the value: a spin box limits setValue to its range, which by
    // default ends at 99, so a port such as 5000 would become 99.
    port_->setRange(1, 65535);
    port_->setValue(settings.broker.port);
    form->addRow(QStringLiteral("П&орт:"), port_);

    tls_ = new QCheckBox(QStringLiteral("&TLS"));
    tls_->setObjectName(QStringLiteral("PostTls"));
    tls_->setChecked(settings.tls);
    form->addRow(tls_);
    const QString certificates = QStringLiteral("Сертифікати (*.pem *.crt *.cer);;Усі файли (*)");
    ca_ = FileEdit(QStringLiteral("PostCa"), settings.caFile, certificates);
    // The parent of the edit is the row that also holds its "..." button, so switching the row
    // switches both.
    caRow_ = ca_->parentWidget();
    form->addRow(QStringLiteral("&Центр сертифікації:"), caRow_);
    cert_ = FileEdit(QStringLiteral("PostCert"), settings.certFile, certificates);
    certRow_ = cert_->parentWidget();
    form->addRow(QStringLiteral("С&ертифікат пульта:"), certRow_);
    key_ = FileEdit(QStringLiteral("PostKey"), settings.keyFile,
                    QStringLiteral("Ключі (*.pem *.key);;Усі файли (*)"));
    keyRow_ = key_->parentWidget();
    form->addRow(QStringLiteral("&Ключ пульта:"), keyRow_);

    user_ = new QLineEdit(settings.user);
    user_->setObjectName(QStringLiteral("PostUser"));
    form->addRow(QStringLiteral("&Користувач:"), user_);
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("PostPassword"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(QStringLiteral("зберігається у сховищі паролів системи"));
    // textEdited is emitted for the operator's edits and not for setText. The flag is not taken
    // back: text typed and then deleted still counts as typed, with an empty password.
    connect(password_, &QLineEdit::textEdited, this, [this] { passwordTyped_ = true; });
    form->addRow(QStringLiteral("Па&роль:"), password_);

    name_ = new QLineEdit(settings.consoleName);
    name_->setObjectName(QStringLiteral("PostName"));
    // A placeholder is not the field's text, so a name left blank comes out of Settings as an
    // empty string.
    name_->setPlaceholderText(QSysInfo::machineHostName());
    form->addRow(QStringLiteral("&Назва пульта:"), name_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    connect(enabled_, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    // Connected after both fields got their stored values, so opening the dialog with TLS on does
    // not change a stored port.
    connect(tls_, &QCheckBox::toggled, this, [this](bool on) {
        // The usual port of each kind follows the choice unless another one was typed.
        if (on && port_->value() == post::kMqttPort)
            port_->setValue(post::kMqttTlsPort);
        else if (!on && port_->value() == post::kMqttTlsPort)
            port_->setValue(post::kMqttPort);
        UpdateEnabled();
    });
    // The signals report only changes, so the state the dialog opens with has to be applied once
    // by hand.
    UpdateEnabled();
}

// Builds a row of a line edit and a file button and returns the edit. The edit must stay a direct
// child of the row, because the constructor finds the row through parentWidget().
QLineEdit* CommandPostDialog::FileEdit(const QString& name, const QString& text,
                                       const QString& filter) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(text, row);
    edit->setObjectName(name);
    auto* choose = new QPushButton(QStringLiteral("..."), row);
    choose->setObjectName(name + QStringLiteral("Choose"));
    layout->addWidget(edit, 1);
    layout->addWidget(choose);
    // The edit pointer and the filter are captured by value because the click comes long after
    // this function has returned.
    connect(choose, &QPushButton::clicked, this, [this, edit, filter] {
        const QString file =
            QFileDialog::getOpenFileName(this, windowTitle(), edit->text(), filter);
        // The name is empty when the file dialog is cancelled; the path already entered is then
        // kept.
        if (!file.isEmpty())
            edit->setText(file);
    });
    return edit;
}

void CommandPostDialog::UpdateEnabled() {
    const bool on = enabled_->isChecked();
    for (QWidget* widget :
         std::initializer_list<QWidget*>{host_, port_, tls_, user_, password_, name_})
        widget->setEnabled(on);
    // The file rows need both boxes checked. Disabling leaves their text in place, so it is there
    // again when TLS comes back.
    for (QWidget* row : {caRow_, certRow_, keyRow_})
        row->setEnabled(on && tls_->isChecked());
}

// Disabled fields are read as well, so turning publishing or TLS off does not lose the host or the
// file paths. Trimming drops blanks that pasted text brings along.
post::PostSettings CommandPostDialog::Settings() const {
    post::PostSettings settings;
    settings.enabled = enabled_->isChecked();
    settings.broker.host = host_->text().trimmed();
    settings.broker.port = port_->value();
    settings.tls = tls_->isChecked();
    settings.caFile = ca_->text().trimmed();
    settings.certFile = cert_->text().trimmed();
    settings.keyFile = key_->text().trimmed();
    settings.user = user_->text().trimmed();
    settings.consoleName = name_->text().trimmed();
    return settings;
}

} // namespace app
