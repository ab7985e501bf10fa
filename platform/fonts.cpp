#include "fonts.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

QString song_substitute() { return QStringLiteral("Noto Serif CJK SC"); }

QString arial_substitute() { return QStringLiteral("Liberation Sans"); }

void install_font_substitutions()
{
    // The Latin spelling of the same face is used by some definitions as well.
    for (const QString &name : {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                QStringLiteral("新宋体"), QStringLiteral("NSimSun")})
        QFont::insertSubstitutions(name, {song_substitute(), QStringLiteral("Noto Sans CJK SC")});
    // Arial's widths with a face of the same metrics, so captions fit as designed; a Latin
    // face has no Chinese, which still comes from the CJK face.
    QFont::insertSubstitutions(QStringLiteral("Arial"), {arial_substitute(), QStringLiteral("Noto Sans CJK SC")});
    // Lists and controls that name no face take the desktop's; its Chinese would come from
    // whichever CJK face the font configuration tries first, often the Japanese one with its
    // own shapes of 骨, 直 …: the simplified Chinese face is named behind the desktop's own,
    // whose Latin letters and digits stay as they were.
    QFont standard = QGuiApplication::font();
    const QString face = QFontInfo(standard).family();
    if (!face.contains(QStringLiteral("CJK"))) {
        standard.setFamilies({face, QStringLiteral("Noto Sans CJK SC")});
        QGuiApplication::setFont(standard);
    }
}

QFont song_font(double points)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setWeight(QFont::Normal);
    return f;
}

QFont arial_font(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}
