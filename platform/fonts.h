#pragma once

#include <QFont>
#include <QString>

// The windows name their fonts the way the users' machines know them ("宋体", "Arial"); here
// such a name is mapped to an installed face with the same character set (and, for Arial,
// the same metrics), so Chinese text renders everywhere.

// The CJK serif face that stands in for "宋体".
QString song_substitute();

// The face with Arial's metrics that stands in for "Arial".
QString arial_substitute();

// Registers the substitutions; call once, right after the application object exists.
void install_font_substitutions();

// "宋体" at a size in points, normal weight.
QFont song_font(double points = 9);
// "Arial" at a size in points.
QFont arial_font(int points = 9);
