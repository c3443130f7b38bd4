#include "channelmatching.h"

#include <QTextBoundaryFinder>

#include <array>

namespace {

struct SportKeywordList
{
    std::initializer_list<const char *> ids; // sport ids after trimming and lower-casing
    std::initializer_list<const char *> keywords;
};

const std::array<SportKeywordList, 6> kSportKeywords{{
    {{"soccer"},
     {"football", "futbol", "fútbol", "soccer", "calcio", "futebol", "liga", "laliga", "premier", "champions",
      "uefa", "serie a", "bundesliga", "ligue 1", "gol", "dazn", "bein", "movistar deportes", "digi sport",
      "orange sport", "look sport", "telekom sport", "prima sport", "sky sport", "bt sport", "espn",
      "fox sports"}},
    {{"basketball"}, {"basketball", "baloncesto", "basket", "nba", "euroliga", "euroleague", "acb"}},
    {{"tennis"}, {"tennis", "tenis", "atp", "wta", "roland garros", "wimbledon"}},
    {{"motorsport"}, {"formula 1", "f1", "motogp", "moto gp", "motor", "racing"}},
    {{"ice hockey", "ice_hockey"}, {"hockey", "nhl", "ice hockey"}},
    {{"fighting"}, {"ufc", "bellator", "boxing", "boxeo", "fight", "mma", "wwe", "combat"}},
}};

enum class CharKind { Other, Letter, Digit };

CharKind kindOf(QChar c)
{
    if (c.isLetter() || c.isMark())
        return CharKind::Letter;
    return c.isDigit() ? CharKind::Digit : CharKind::Other;
}

// Whether two neighbouring characters belong to one word: letters to letters,
// digits to digits. A number right behind a name ("DAZN1", "ESPN2") starts a word.
bool joined(QChar a, QChar b)
{
    const CharKind kind = kindOf(a);
    return kind != CharKind::Other && kind == kindOf(b);
}

// Whether the word ends at this position of the name.
bool endsAt(const QString &name, qsizetype end, QChar last)
{
    return end == name.size() || !joined(last, name.at(end));
}

// Whether a word that channel names run on into starts at this position of the
// name: "NBATV", "GolHD", "Motorsport.tv".
bool runsOnAt(const QString &name, qsizetype at)
{
    const QStringView rest = QStringView(name).mid(at);
    return rest.startsWith(u"tv") || rest.startsWith(u"hd") || rest.startsWith(u"sport");
}

// Whether the keyword occurs in the name as whole words: "premier" is not in
// "premiere", "gol" not in "golf", "sport" not in "eurosport". A plural "s" may
// close the word: channels are named "Sky Sports" as often as "Sky Sport". Either
// may run on into "tv", "hd" or "sport", as channel names are written together.
bool containsWord(const QString &name, const QString &keyword)
{
    for (qsizetype at = name.indexOf(keyword); at >= 0; at = name.indexOf(keyword, at + 1)) {
        if (at > 0 && joined(name.at(at - 1), keyword.front()))
            continue;
        const qsizetype end = at + keyword.size();
        const QChar last = keyword.back();
        if (endsAt(name, end, last) || runsOnAt(name, end))
            return true;
        if (last.isLetter() && name.at(end) == u's' && (endsAt(name, end + 1, u's') || runsOnAt(name, end + 1)))
            return true;
    }
    return false;
}

bool containsAny(const QString &name, const QStringList &keywords)
{
    for (const QString &keyword : keywords) {
        if (containsWord(name, keyword))
            return true;
    }
    return false;
}

// Length in user-perceived characters, as a reader counts them.
qsizetype characterCount(const QString &text)
{
    bool plain = true;
    for (const QChar c : text)
        plain = plain && c.unicode() < 0x300;
    if (plain)
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

namespace Sports {

QString normalizeName(const QString &text)
{
    QString name = text.toLower();
    bool plain = true;
    for (const QChar c : std::as_const(name))
        plain = plain && c.unicode() < 0x80;
    if (!plain) {
        // A decomposed "é" is the same letter as a precomposed one.
        name = name.normalized(QString::NormalizationForm_C);
        for (QChar &c : name) {
            switch (c.unicode()) {
            case 0xE1: c = u'a'; break; // á
            case 0xE9: c = u'e'; break; // é
            case 0xED: c = u'i'; break; // í
            case 0xF3: c = u'o'; break; // ó
            case 0xFA: // ú
            case 0xFC: c = u'u'; break; // ü
            default: break;
            }
        }
    }
    return name.trimmed();
}

QStringList sportKeywords(const QString &sport)
{
    const QString id = sport.trimmed().toLower();
    for (const SportKeywordList &list : kSportKeywords) {
        for (const char *candidate : list.ids) {
            if (id == QLatin1String(candidate)) {
                QStringList keywords;
                for (const char *keyword : list.keywords)
                    keywords.append(QString::fromUtf8(keyword));
                return keywords;
            }
        }
    }
    return {QStringLiteral("sport")};
}

std::optional<LiveChannel> findChannel(const QList<LiveChannel> &channels, const QString &broadcaster,
                                       const QString &sport)
{
    const QString wanted = normalizeName(broadcaster);
    const QStringList keywords = sportKeywords(sport);
    // Words of three or more characters; a word given twice counts twice.
    QStringList words;
    for (const QString &word : wanted.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (characterCount(word) >= 3)
            words.append(word);
    }

    const LiveChannel *best = nullptr;
    int bestScore = 0;
    for (const LiveChannel &channel : channels) {
        const QString name = normalizeName(channel.name);
        if (name.isEmpty())
            continue;
        int score = 0;
        if (!wanted.isEmpty()) {
            if (name.contains(wanted) || wanted.contains(name)) {
                score = 100;
            } else {
                for (const QString &word : std::as_const(words)) {
                    if (name.contains(word))
                        score += 25;
                }
            }
        }
        if (containsAny(name, keywords))
            score += 10;
        if (score > bestScore) {
            best = &channel;
            bestScore = score;
        }
    }
    if (!best || bestScore < 25)
        return std::nullopt;
    return *best;
}

QList<LiveChannel> channelsForSport(const QList<LiveChannel> &channels, const QString &sport, qsizetype limit)
{
    const QStringList keywords = sportKeywords(sport);
    QList<LiveChannel> suited;
    for (const LiveChannel &channel : channels) {
        if (limit >= 0 && suited.size() >= limit)
            break;
        if (containsAny(normalizeName(channel.name), keywords))
            suited.append(channel);
    }
    return suited;
}

} // namespace Sports
