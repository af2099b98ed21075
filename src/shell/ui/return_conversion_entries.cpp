/*
 * Defines the entries through which the main form's actions reach dialogs and the workbook maker;
 * only the file chooser's definition also names a function, KiesDocumentBestand.
 */
#include "shell/ui/return_conversion_entries.h"
#include "foundation/service_slots.h"

#include "forms/document_dialog.h"

namespace halvorin {

HLV_INGANG(TConversieKeuzeDialoog, ConversieKeuzeDialoog);

HLV_INGANG(TConversieDialoog, VorigJaarBestandDialoog);

HLV_INGANG(TConversieDialoog, ConversieDbDialoog);

HLV_INGANG(TVrijgevenDialoog, VrijgevenAangiftenDialoog);

HLV_INGANG(TAangifteBestandKiezer, AangifteBestandKiezer, KiesDocumentBestand);

HLV_INGANG(TExcelJaarstukkenMaker, ExcelJaarstukkenIngang);

} // namespace halvorin
