#pragma once
// The five indicator pictures, read from bitmap files under the working folder.

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <array>

namespace ui {

enum class LedPicture { None, LedRed, LedGreen, LedGray, LedBlue, LedYellow };

// "LedRed", "LedGreen", ...; "None" for a button without an indicator picture.
QString LedPictureName(LedPicture picture);

class LedPictures {
public:
    // Reads "ICO/Led_Red1.bmp" and its four siblings relative to folder (default: the working
    // folder), in the order red, green, gray, blue, yellow. Throws std::runtime_error naming
    // the first file that cannot be read; pictures read before it stay loaded.
    void Load(const QString& folder = QString());

    // Empty icon for a picture that was not loaded.
    QIcon Icon(LedPicture picture) const;
    bool IsLoaded(LedPicture picture) const;

    static QString FileName(LedPicture picture); // "ICO/Led_Red1.bmp", ...

private:
    std::array<QPixmap, 6> pixmaps_;
};

} // namespace ui
