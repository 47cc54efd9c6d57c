#include "link/PortLabels.h"

#include <QFileInfo>

#include <utility>

namespace orv {

namespace {

const QString kSeparator = QStringLiteral(" — ");

} // namespace

PortLabels::PortLabels(const PortMap& ports) : PortLabels(ports, SystemPorts()) {}

PortLabels::PortLabels(const PortMap& ports, std::vector<SystemPort> known)
    : ports_(ports), known_(std::move(known)) {}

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
    for (const SystemPort& known : known_) {
        if (known.location == device || known.location == path || known.location == parts.front()) {
            if (!known.description.isEmpty())
                parts << known.description;
            break;
        }
    }
    return parts.join(kSeparator);
}

} // namespace orv
