#pragma once

#include <cstdint>
#include <string>

namespace halvorin {

// Records the migration code of a return document in its HlvMigratie row (made when it has none): the row's
// creation moment becomes now, code 10 (bulk migration) also stamps the migration moment, and a non-empty
// server response (the upload's session id) is kept. Returns the row's ID; 0 and nothing done for document 0.
std::int64_t SetMigratieStatus(std::int64_t aangifteDocID, int code, const std::string& serverResponse);

// An upload that the service answered without a session id: it cannot be followed, so it counts as failed.
inline constexpr const char* kGeenSessieMelding =
    "Corvane heeft de upload niet bevestigd: er kwam geen kenmerk terug waarmee de verwerking van het dossier "
    "gevolgd kan worden. Upload het dossier later opnieuw; komt deze melding terug, neem dan contact op met de "
    "helpdesk van Corvane.";

} // namespace halvorin
