/*
 * Turns one objective's scene-file record into a LevelObjects and back into a line of text; a
 * member the record leaves out keeps the value the struct already holds.
 */
#include "missions/LevelObjects.h"

bool kb::FieldTraits<LevelObjects>::Read(FieldReader& r, LevelObjects& v) {
  if (!r.IsRecord()) return r.Fail("an objective record with _LevelType, _iTargetCount and _iTimeforLevel");
  if (FieldReader* type = r.Member("_LevelType"); type && !FieldTraits<eLEVEL_TYPE>::Read(*type, v._LevelType)) return false;
  // Members are read in turn, so a failure here leaves the type already written to v.
  if (FieldReader* count = r.Member("_iTargetCount"); count && !count->ReadInt(v._iTargetCount))
    return count->Fail("an integer count");
  if (FieldReader* time = r.Member("_iTimeforLevel"); time && !time->ReadFloat(v._iTimeforLevel))
    return time->Fail("a time in seconds");
  return true;
}

std::string kb::FieldTraits<LevelObjects>::Text(const LevelObjects& v) {
  return FieldTraits<eLEVEL_TYPE>::Text(v._LevelType) + " " + std::to_string(v._iTargetCount) + " " +
         FieldTraits<float>::Text(v._iTimeforLevel);
}
