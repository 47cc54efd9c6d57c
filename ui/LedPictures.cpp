/*
 * Maps each indicator picture to a name and a bitmap file through one table, and loads those files
 * into an array indexed by the enum value. Load has to run before Icon or IsLoaded can report a
 * picture; until then they see null pixmaps. None has no table entry, so its slot 0 stays null.
 */
#include "ui/LedPictures.h"

#include <QDir>

#include <stdexcept>

namespace ui {

namespace {

// Each indicator picture with its name and its bitmap file, in loading order.
struct LedPictureEntry {
    LedPicture picture;
    const char* name;
    const char* file;
};

constexpr LedPictureEntry kLedPictures[] = {
    {LedPicture::LedRed, "LedRed", "ICO/Led_Red1.bmp"},
    {LedPicture::LedGreen, "LedGreen", "ICO/Led_Green1.bmp"},
    {LedPicture::LedGray, "LedGray", "ICO/Led_Gray1.bmp"},
    {LedPicture::LedBlue, "LedBlue", "ICO/Led_Blue1.bmp"},
    {LedPicture::LedYellow, "LedYellow", "ICO/Led_Yellow1.bmp"},
};

// Null for None, which the callers turn into "None" or an empty file name.
const LedPictureEntry* EntryOf(LedPicture picture) {
    for (const LedPictureEntry& entry : kLedPictures)
        if (entry.picture == picture)
            return &entry;
    return nullptr;
}

} // namespace

QString LedPictureName(LedPicture picture) {
    const LedPictureEntry* entry = EntryOf(picture);
    return entry ? QString::fromLatin1(entry->name) : QStringLiteral("None");
}

QString LedPictures::FileName(LedPicture picture) {
    const LedPictureEntry* entry = EntryOf(picture);
    return entry ? QString::fromLatin1(entry->file) : QString();
}

void LedPictures::Load(const QString& folder) {
    const QDir base(folder);
    for (const LedPictureEntry& entry : kLedPictures) {
        const QString file = QString::fromLatin1(entry.file);
        // With an empty folder the relative path is resolved against the process's current
        // directory.
        const QString path = folder.isEmpty() ? file : base.filePath(file);
        QPixmap pixmap;
        if (!pixmap.load(path, "BMP"))
            throw std::runtime_error(
                QStringLiteral("Не вдалося завантажити зображення %1 з теки %2")
                    .arg(file, QDir::toNativeSeparators(base.absolutePath()))
                    .toStdString());
        // Stored only after a successful load, so a failed reload keeps this slot's earlier
        // picture.
        pixmaps_[static_cast<size_t>(entry.picture)] = pixmap;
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
