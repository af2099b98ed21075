#pragma once

// The faces of the house controls. The forms name the fonts of the platform they were designed on; here
// each takes a metric-compatible face, so that texts keep their widths: "Arial" and "MS Sans Serif" become
// "Liberation Sans", "Courier New" becomes "Liberation Mono". A face that is not installed falls back to
// DejaVu Sans (DejaVu Sans Mono for the fixed-pitch names).

#include <QFont>
#include <QString>

#include <string>

namespace halvorin {

QString HuisFontFamilie(const std::string& naam);
QFont HuisFont(const std::string& naam, int punten, bool vet = false);

} // namespace halvorin
