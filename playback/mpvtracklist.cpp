/*
 * Converts mpv's node tree into the player's track values. readMpvTrackList walks the array, while
 * readTrack gathers one map's pairs through readField and then decides whether the entry is kept.
 * The nodes are only read, not freed, and their text is copied out, so the strings in the result
 * do not point into them.
 */
#include "mpvtracklist.h"

#include "tracklanguage.h"

#include <QByteArrayView>

#include <mpv/client.h>

#include <optional>

namespace {

struct TrackFields
{
    EngineTrack track;
    QString type;
    QString title;
    QString lang;
    QString codec;
};

void readField(QByteArrayView key, const mpv_node &value, TrackFields &f)
{
    // The format is checked before the union is read, as it says which member is valid; a key with
    // an unexpected format leaves its field as it was.
    if (key == "id" && value.format == MPV_FORMAT_INT64) {
        f.track.id = static_cast<int>(value.u.int64);
    } else if (key == "selected" && value.format == MPV_FORMAT_FLAG) {
        f.track.enabled = value.u.flag != 0;
    } else if (value.format == MPV_FORMAT_STRING) {
        const QString text = QString::fromUtf8(value.u.string);
        if (key == "type")
            f.type = text;
        else if (key == "title")
            f.title = text;
        else if (key == "lang")
            f.lang = text;
        else if (key == "codec")
            f.codec = text;
    }
}

std::optional<EngineTrack> readTrack(const mpv_node &entry)
{
    if (entry.format != MPV_FORMAT_NODE_MAP)
        return std::nullopt;
    TrackFields f;
    for (int k = 0; k < entry.u.list->num; ++k)
        readField(entry.u.list->keys[k], entry.u.list->values[k], f);
    // Decided only after the whole map is read, so the order of its keys does not matter.
    if (f.type == u"audio")
        f.track.kind = TrackKind::Audio;
    else if (f.type == u"sub")
        f.track.kind = TrackKind::Subtitle;
    else
        return std::nullopt;
    f.track.name = !f.title.isEmpty() ? f.title : (!f.lang.isEmpty() ? f.lang : f.codec);
    f.track.languageName = trackLanguageName(f.lang);
    return f.track;
}

} // namespace

QList<EngineTrack> readMpvTrackList(const mpv_node &list)
{
    QList<EngineTrack> tracks;
    if (list.format != MPV_FORMAT_NODE_ARRAY)
        return tracks;
    for (int i = 0; i < list.u.list->num; ++i) {
        if (std::optional<EngineTrack> track = readTrack(list.u.list->values[i]))
            tracks << *track;
    }
    return tracks;
}
