#include "ui/LedPictures.h"

#include <QDir>

#include <stdexcept>

namespace ui {

QString LedPictureName(LedPicture picture) {
    switch (picture) {
    case LedPicture::LedRed:
        return QStringLiteral("LedRed");
    case LedPicture::LedGreen:
        return QStringLiteral("LedGreen");
    case LedPicture::LedGray:
        return QStringLiteral("LedGray");
    case LedPicture::LedBlue:
        return QStringLiteral("LedBlue");
    case LedPicture::LedYellow:
        return QStringLiteral("LedYellow");
    case LedPicture::None:
        break;
    }
    return QStringLiteral("None");
}

QString LedPictures::FileName(LedPicture picture) {
    switch (picture) {
    case LedPicture::LedRed:
        return QStringLiteral("ICO/Led_Red1.bmp");
    case LedPicture::LedGreen:
        return QStringLiteral("ICO/Led_Green1.bmp");
    case LedPicture::LedGray:
        return QStringLiteral("ICO/Led_Gray1.bmp");
    case LedPicture::LedBlue:
        return QStringLiteral("ICO/Led_Blue1.bmp");
    case LedPicture::LedYellow:
        return QStringLiteral("ICO/Led_Yellow1.bmp");
    case LedPicture::None:
        break;
    }
    return {};
}

void LedPictures::Load(const QString& folder) {
    const QDir base(folder);
    for (LedPicture picture : {LedPicture::LedRed, LedPicture::LedGreen, LedPicture::LedGray,
                               LedPicture::LedBlue, LedPicture::LedYellow}) {
        const QString path =
            folder.isEmpty() ? FileName(picture) : base.filePath(FileName(picture));
        QPixmap pixmap;
        if (!pixmap.load(path, "BMP"))
            throw std::runtime_error("Cannot load the picture " + path.toStdString());
        pixmaps_[static_cast<size_t>(picture)] = pixmap;
    }
}

QIcon LedPictures::Icon(LedPicture picture) const {
    const QPixmap& pixmap = pixmaps_[static_cast<size_t>(picture)];
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

bool LedPictures::IsLoaded(LedPicture picture) const {
    return !pixmaps_[static_cast<size_t>(picture)].isNull();
}

} // namespace ui
