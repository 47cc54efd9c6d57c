/*
 * Splits maker, product and serial at spaces and joins the words in first-seen order, dropping
 * exact repeats; letter case counts.
 */
#include "link/PortDescription.h"

#include <QStringList>

namespace orv {

QString PortDescription(const QString& maker, const QString& product, const QString& serial) {
    QStringList words;
    for (const QString& part : {maker, product, serial})
        for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!words.contains(word))
                words << word;
    return words.join(QLatin1Char(' '));
}

} // namespace orv
