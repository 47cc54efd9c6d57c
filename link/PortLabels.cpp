#include "link/PortLabels.h"

#include <QFileInfo>

#ifdef ORVENNA_PORT_INFO
#include <QSerialPortInfo>
#endif

namespace orv {

namespace {

const QString kSeparator = QStringLiteral(" — ");

} // namespace

PortLabels::PortLabels(const PortMap& ports) : ports_(ports) {
#ifdef ORVENNA_PORT_INFO
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QStringList words;
        // The maker's name often opens the description already; each word is shown once.
        for (const QString& part : {info.manufacturer(), info.description(), info.serialNumber()})
            for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (!words.contains(word))
                    words << word;
        known_.push_back({info.systemLocation(), words.join(QLatin1Char(' '))});
        known_.push_back({info.portName(), known_.back().description});
    }
#endif
}

QString PortLabels::Label(int com) const {
    QStringList parts{QStringLiteral("COM") + QString::number(com)};
    const QString path = QString::fromStdString(ports_.Path(com));
    if (path.isEmpty())
        return parts.front();
    const QFileInfo file(path);
    // A port folder's entry names a device by its link; the system's own names are shown as
    // they are.
    parts << (ports_.Directory().empty() || !file.isSymLink() ? path : file.symLinkTarget());
    const QString device = file.exists() ? file.canonicalFilePath() : path;
    for (const Known& known : known_) {
        if (known.location == device || known.location == path || known.location == parts.front()) {
            if (!known.description.isEmpty())
                parts << known.description;
            break;
        }
    }
    return parts.join(kSeparator);
}

} // namespace orv
