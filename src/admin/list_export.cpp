#include "admin/list_export.h"

#include "foundation/text_encoding.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <random>

namespace halvorin {

std::string WerkbladNaam(std::string_view caption)
{
    std::string naam;
    for (const char teken : caption) {
        const int c = static_cast<unsigned char>(teken);
        const bool toegestaan = (c >= 32 && c <= 41) || (c >= 43 && c <= 46) || (c >= 48 && c <= 62) ||
                                (c >= 64 && c <= 90) || (c >= 94 && c <= 126);
        if (toegestaan)
            naam += teken;
    }
    return naam.substr(0, 31);
}

bool SchrijfWerkboek(const std::string& bestand, const std::string& werkblad, const std::vector<TExportKolom>& kolommen,
                     const std::vector<std::vector<ado::Value>>& rijen, std::string& fout)
{
    namespace fs = std::filesystem;
    const fs::path doel = TekstNaarPad(bestand);
    std::random_device toeval;
    const fs::path tijdelijk = doel.parent_path() / ("." + doel.filename().string() + "-" +
                                                     std::to_string(toeval() % 1000000) + ".tmp");
    lxw_workbook* boek = workbook_new(tijdelijk.c_str());
    if (boek == nullptr) {
        fout = "Kan " + bestand + " niet aanmaken";
        return false;
    }
    const std::string bladNaam = Cp1252ToUtf8(werkblad.empty() ? std::string("Lijst") : werkblad);
    lxw_worksheet* blad = workbook_add_worksheet(boek, bladNaam.c_str());
    if (blad == nullptr)
        blad = workbook_add_worksheet(boek, nullptr);
    lxw_format* vet = workbook_add_format(boek);
    format_set_bold(vet);
    lxw_format* datum = workbook_add_format(boek);
    format_set_num_format(datum, "dd-mm-yyyy");
    for (std::size_t k = 0; k < kolommen.size(); ++k)
        worksheet_write_string(blad, 0, static_cast<lxw_col_t>(k), Cp1252ToUtf8(kolommen[k].Titel).c_str(), vet);
    for (std::size_t r = 0; r < rijen.size(); ++r) {
        const auto rij = static_cast<lxw_row_t>(r + 1);
        for (std::size_t k = 0; k < kolommen.size() && k < rijen[r].size(); ++k) {
            const ado::Value& w = rijen[r][k];
            const auto kolom = static_cast<lxw_col_t>(k);
            if (w.IsNull())
                continue;
            // Day numbers count from 30 December 1899, as the spreadsheet's own date serials do.
            if (kolommen[k].IsDatum || w.kind() == ado::Value::Kind::DateTime)
                worksheet_write_number(blad, rij, kolom, w.AsDateTime(), datum);
            else if (w.kind() == ado::Value::Kind::Integer)
                worksheet_write_number(blad, rij, kolom, static_cast<double>(w.AsInteger()), nullptr);
            else if (w.kind() == ado::Value::Kind::Float)
                worksheet_write_number(blad, rij, kolom, static_cast<double>(w.AsFloat()), nullptr);
            else
                worksheet_write_string(blad, rij, kolom, Cp1252ToUtf8(w.AsText()).c_str(), nullptr);
        }
    }
    const lxw_error resultaat = workbook_close(boek);
    std::error_code ec;
    if (resultaat != LXW_NO_ERROR) {
        fs::remove(tijdelijk, ec);
        fout = "Fout bij schrijven van " + bestand + ": " + lxw_strerror(resultaat);
        return false;
    }
    fs::rename(tijdelijk, doel, ec);
    if (ec) {
        fs::remove(tijdelijk, ec);
        fout = "Kan " + bestand + " niet opslaan: " + Utf8ToCp1252(ec.message());
        return false;
    }
    return true;
}

} // namespace halvorin
