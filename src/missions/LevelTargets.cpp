/*
 * Reads a level's record member by member, handing the objective list, the start point and the
 * markers to the readers of their own types. A member that is absent is skipped and keeps its
 * earlier value; the first bad one ends the read.
 */
#include "missions/LevelTargets.h"

bool kb::FieldTraits<LevelTargets>::Read(FieldReader& r, LevelTargets& v) {
  if (!r.IsRecord()) return r.Fail("a level record with _levelObjects, _StartPOS and _TargetsOnMap");
  if (FieldReader* objectives = r.Member("_levelObjects");
      objectives && !FieldTraits<std::vector<LevelObjects>>::Read(*objectives, v._levelObjects))
    return false;
  if (FieldReader* timer = r.Member("_TimerForLevel"); timer && !timer->ReadFloat(v._TimerForLevel))
    return timer->Fail("a time in seconds");
  if (FieldReader* start = r.Member("_StartPOS"); start && !FieldTraits<GameObject*>::Read(*start, v._StartPOS))
    return false;
  if (FieldReader* markers = r.Member("_TargetsOnMap");
      markers && !FieldTraits<std::vector<GameObject*>>::Read(*markers, v._TargetsOnMap))
    return false;
  return true;
}

// Shows the objectives alone: timer, start point and markers do not appear.
std::string kb::FieldTraits<LevelTargets>::Text(const LevelTargets& v) {
  return FieldTraits<std::vector<LevelObjects>>::Text(v._levelObjects);
}
