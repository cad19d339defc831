#pragma once

#include "domain/user/school_level.h"

#include <QString>
#include <optional>

namespace keypip {

// Availability of a word pack. Stored and sent by its id.
enum class WordPackStatus { available, comingSoon, beta };

// "available", "coming_soon", "beta".
QString id(WordPackStatus status);
// Exact (case-sensitive) id match; an unknown id or none is comingSoon.
WordPackStatus wordPackStatusFromId(const std::optional<QString>& value);

// One vocabulary list the word adventure can be played on.
struct WordPackCatalogItem {
    QString packId; // e.g. pep_g4, tw_cet4
    QString title;
    int schoolGrade = 0; // PEP: grade 1-12; exam lists: position in their catalog
    QString gradeLabel;
    SchoolLevel schoolLevel = SchoolLevel::primary;
    int wordCount = 0; // approximate, shown to parents
    WordPackStatus status = WordPackStatus::comingSoon;
    std::optional<QString> bundledAsset; // file name under assets/words/, none without content

    bool isPlayable() const
    {
        return (status == WordPackStatus::available || status == WordPackStatus::beta) &&
               bundledAsset.has_value();
    }

    // Identity is the pack, its grade and its status; titles and counts may differ between sources.
    bool operator==(const WordPackCatalogItem& other) const
    {
        return packId == other.packId && schoolGrade == other.schoolGrade && status == other.status;
    }
};

} // namespace keypip
