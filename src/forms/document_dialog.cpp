/*
 * Shows Qt's file dialog for opening or saving a document, set up from the caller's
 * TDocumentDialoog, and hands back the chosen path. The start folder is set first; a folder inside
 * the given file name then takes its place, and the bare name is filled in last.
 */
#include "forms/document_dialog.h"

#include "foundation/export_places.h"
#include "foundation/path_texts.h"
#include "foundation/ui/file_chooser.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QFileDialog>

namespace halvorin {

std::string QtFilter(const std::string& filter)
{
    // Without a "|" find gives npos and substr keeps the whole text. "Aangifte (*.x) |*.x" is cut
    // to "Aangifte (*.x) ", and the loop takes off the trailing space.
    std::string deel = filter.substr(0, filter.find('|'));
    while (!deel.empty() && deel.back() == ' ')
        deel.pop_back();
    return deel;
}

bool KiesDocumentBestand(const TDocumentDialoog& d, std::string& gekozen, QWidget* ouder)
{
    QFileDialog dialoog(ouder);
    MaakKiezerNederlands(dialoog);
    dialoog.setAcceptMode(d.Opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialoog.setFileMode(d.Opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialoog.setNameFilter(NaarQString(QtFilter(d.Filter)));
    dialoog.setDefaultSuffix(NaarQString(d.Extensie));
    // A folder that does not exist (yet) would leave the dialog in the program's working folder.
    dialoog.setDirectory(NaarQString(BeginMapOfDocumenten(d.BeginMap)));
    if (!d.Bestandsnaam.empty()) {
        const std::string map = StripFileName(d.Bestandsnaam);
        if (!map.empty())
            dialoog.setDirectory(NaarQString(BeginMapOfDocumenten(map)));
        dialoog.selectFile(NaarQString(StripPath(d.Bestandsnaam)));
    }
    // A cancel returns before gekozen is written, so the caller's earlier path survives.
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty())
        return false;
    gekozen = VanQString(dialoog.selectedFiles().front());
    return true;
}

} // namespace halvorin
