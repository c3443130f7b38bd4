#pragma once

#include "enginetypes.h"

#include <QList>

struct mpv_node;

// The audio and subtitle tracks of mpv's track list (an array of maps, as the
// "track-list" property reads in node form), in mpv's order. Entries of other
// kinds, and anything that is not a map, are left out. A track's name is its
// title, else its language code, else its codec, taken as mpv gives it.
[[nodiscard]] QList<EngineTrack> readMpvTrackList(const mpv_node &list);
