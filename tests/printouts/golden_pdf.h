#pragma once

// A golden of the printouts laid out and written as PDF, with one PNG per page, into the folder "afdrukken"
// beside the test program; and the standard output of a poppler tool run on it.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

namespace halvorin::testing {

// The path of the PDF written from data/golden/<naam>.
std::filesystem::path SchrijfGoldenPdf(const std::string& naam);
// The same for a document's lines; naam is the file name without extension.
std::filesystem::path SchrijfRegelsPdf(const std::string& inhoud, const std::string& naam);

QString Uitvoer(const QString& programma, const QStringList& argumenten);

// The text of page n of the PDF, laid out as pdftotext -layout does.
QString PdfPaginaTekst(const std::filesystem::path& pdf, int n);

} // namespace halvorin::testing
