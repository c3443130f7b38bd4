/*
 * Feeds small JSON texts to the reading functions and pins how they treat answers that are sloppy
 * but usable. Three sets of rules are kept apart: jsonString() for texts, jsonFlag() for yes-or-no
 * fields and the stricter isAuthorized() for sign-in. These work on objects from a document that
 * parsed() has already read, so bad syntax is not their concern. jsonObjects() starts from raw
 * bytes instead, and tells input that cannot be parsed from valid JSON of the wrong shape.
 */
#include "jsondom.h"

#include <QTest>

// Reading of server answers: the lenient rules for texts, flags and lists.
namespace {
JsonDocument parsed(const QByteArray &json)
{
    auto doc = JsonDocument::parse(json);
    // A broken fixture ends the whole run, so callers can use the returned document without
    // checking it.
    if (!doc)
        qFatal("fixture does not parse: %s", json.constData());
    return doc.value();
}
}

class TestJsonReading : public QObject
{
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        const QStringList name{QStringLiteral("name")};
        // Keys are tried in the order given, so in the rows below a is asked first and b is the
        // fallback.
        const QStringList aliases{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("trimmed spaces and line break") << QByteArray(R"({"name":"  Sports \n"})") << name << "Sports";
        QTest::newRow("case kept") << QByteArray(R"({"name":"MiXeD"})") << name << "MiXeD";
        // N/A and null written as text stand for no value, in upper or lower case and with blanks
        // around them, so the next key is tried.
        QTest::newRow("N/A skipped") << QByteArray(R"({"a":"N/A","b":"x"})") << aliases << "x";
        QTest::newRow("NULL skipped") << QByteArray(R"({"a":"NULL","b":"x"})") << aliases << "x";
        QTest::newRow("padded null skipped") << QByteArray(R"({"a":" null ","b":"x"})") << aliases << "x";
        // With no further key to try, a placeholder gives empty text and not the placeholder
        // itself.
        QTest::newRow("placeholder as last alias") << QByteArray(R"({"a":"x","b":"n/a"})") << QStringList{"b"} << "";
        // No-break and ideographic spaces are trimmed like ASCII blanks, which leaves nothing
        // here, and an empty text does not end the search.
        QTest::newRow("blank text skipped") << QByteArray(R"({"a":" \t\r\n\u00a0\u3000","b":"x"})") << aliases << "x";
        QTest::newRow("json null skipped") << QByteArray(R"({"a":null,"b":"x"})") << aliases << "x";
        QTest::newRow("array skipped") << QByteArray(R"({"a":[1],"b":"x"})") << aliases << "x";
        QTest::newRow("object skipped") << QByteArray(R"({"a":{"c":1},"b":"x"})") << aliases << "x";
        QTest::newRow("first usable alias wins") << QByteArray(R"({"a":"one","b":"two"})") << aliases << "one";
        // Zero is not taken for a missing value: it is returned as text and b is not consulted. In
        // the same way false reads as 0.
        QTest::newRow("zero is a value") << QByteArray(R"({"a":0,"b":"x"})") << aliases << "0";
        QTest::newRow("negative integer") << QByteArray(R"({"a":-42})") << aliases << "-42";
        QTest::newRow("true") << QByteArray(R"({"a":true})") << aliases << "1";
        QTest::newRow("false") << QByteArray(R"({"a":false})") << aliases << "0";
        QTest::newRow("whole double") << QByteArray(R"({"a":3.0})") << aliases << "3";
        QTest::newRow("fraction") << QByteArray(R"({"a":12.5})") << aliases << "12.5";
        // Fractions keep at most 16 significant digits. With 17, the rows below would show
        // 0.30000000000000004 instead of 0.3, and 8.1999999999999993 instead of 8.2.
        QTest::newRow("16 significant digits") << QByteArray(R"({"a":0.1234567890123456789})") << aliases
                                               << "0.1234567890123457";
        // 2^64 - 1 exceeds a signed 64-bit integer but fits an unsigned one, so all its digits are
        // kept, while 1e20 is a double and comes out in exponent form.
        QTest::newRow("beyond int64") << QByteArray(R"({"a":18446744073709551615})") << aliases
                                      << "18446744073709551615";
        QTest::newRow("large double") << QByteArray(R"({"a":1e20})") << aliases << "1e+20";
        QTest::newRow("rating") << QByteArray(R"({"a":8.2})") << aliases << "8.2";
        QTest::newRow("tenth") << QByteArray(R"({"a":0.1})") << aliases << "0.1";
        QTest::newRow("needs 17 digits") << QByteArray(R"({"a":0.30000000000000004})") << aliases << "0.3";
        QTest::newRow("seconds as a double") << QByteArray(R"({"a":1.5e9})") << aliases << "1500000000";
        QTest::newRow("small fraction") << QByteArray(R"({"a":0.0001})") << aliases << "0.0001";
        // 0.0001 stays in plain form, while a tenth of it turns to exponent form, with an exponent
        // of two digits.
        QTest::newRow("smaller fraction") << QByteArray(R"({"a":-0.00001})") << aliases << "-1e-05";
        QTest::newRow("15 digits before the point") << QByteArray(R"({"a":123456789012345.5})") << aliases
                                                    << "123456789012345.5";
        // Numbers the parser cannot hold are read as the text they are written as.
        QTest::newRow("beyond 64 bits") << QByteArray(R"({"a":99999999999999999999})") << aliases
                                        << "99999999999999999999";
        QTest::newRow("below int64") << QByteArray(R"({"a":-9223372036854775809})") << aliases
                                     << "-9223372036854775809";
        QTest::newRow("beyond a double") << QByteArray(R"({"a":1e400})") << aliases << "1e400";
        // Another number out of range stands earlier in the document, so the text returned must
        // belong to the number asked for, with its capital E and plus sign as sent.
        QTest::newRow("negative beyond a double") << QByteArray(R"({"x":[1,2e400],"a":-1.5E+400})") << aliases
                                                  << "-1.5E+400";
        // Too small is not handled like too large: the value rounds to zero and reads as 0, not as
        // its written text.
        QTest::newRow("below a double's precision") << QByteArray(R"({"a":1e-400})") << aliases << "0";
        QTest::newRow("missing everywhere") << QByteArray(R"({"c":"x"})") << aliases << "";
        QTest::newRow("empty object") << QByteArray("{}") << aliases << "";
        QTest::newRow("no keys") << QByteArray(R"({"a":"x"})") << QStringList{} << "";
        // The raw literal leaves the escape for the JSON parser to decode, so keys have to be
        // compared in their decoded form.
        QTest::newRow("escaped key matches") << QByteArray(R"({"n\u0061me":"x"})") << name << "x";
        // The literal is split because a hex escape takes in all hex digits that follow, and the
        // letter a would become part of the byte before it.
        QTest::newRow("non-ASCII kept") << QByteArray("{\"name\":\" Espa\xc3\xb1" "a \"}") << name
                                        << QString::fromUtf8("Espa\xc3\xb1" "a");
        // The length is passed explicitly; without it the expected text would end at the NUL and
        // hold a single letter.
        QTest::newRow("embedded NUL kept") << QByteArray(R"({"name":"a\u0000b"})") << name
                                           << QString::fromUtf16(u"a\u0000b", 3);
    }
    void text()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        const JsonDocument doc = parsed(json);
        std::vector<std::string> owned;
        for (const QString &key : keys)
            owned.push_back(key.toStdString());
        // jsonString takes a braced list; call it with up to the two aliases of the rows.
        QString got;
        if (owned.empty())
            got = jsonString(*doc.object(), {});
        else if (owned.size() == 1)
            got = jsonString(*doc.object(), {owned[0]});
        else
            got = jsonString(*doc.object(), {owned[0], owned[1]});
        QCOMPARE(got, expected);
    }

    void flag_data()
    {
        QTest::addColumn<QByteArray>("json"); // empty: no object at all
        QTest::addColumn<bool>("expected");
        QTest::newRow("Yes") << QByteArray(R"({"f":"Yes"})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"f":"1"})") << true;
        QTest::newRow("ON with blanks") << QByteArray(R"({"f":" ON "})") << true;
        QTest::newRow("tab and no-break space trimmed") << QByteArray(R"({"f":"\ttrue\u00a0"})") << true;
        // Flags lose spaces, tabs and no-break spaces around them but not a line break, whereas
        // jsonString() trims that too.
        QTest::newRow("on and line break") << QByteArray(R"({"f":"on\n"})") << false;
        // As text only certain words count, so "2" is false although the number 2 in the next row
        // is true.
        QTest::newRow("text 2") << QByteArray(R"({"f":"2"})") << false;
        QTest::newRow("number 2") << QByteArray(R"({"f":2})") << true;
        QTest::newRow("number -1") << QByteArray(R"({"f":-1})") << true;
        // The fraction is dropped before the comparison with zero: 0.5 becomes 0 and is false,
        // -1.5 becomes -1 and is true.
        QTest::newRow("half") << QByteArray(R"({"f":0.5})") << false;
        QTest::newRow("minus 1.5") << QByteArray(R"({"f":-1.5})") << true;
        QTest::newRow("true") << QByteArray(R"({"f":true})") << true;
        QTest::newRow("false") << QByteArray(R"({"f":false})") << false;
        QTest::newRow("null") << QByteArray(R"({"f":null})") << false;
        QTest::newRow("array") << QByteArray(R"({"f":[1]})") << false;
        QTest::newRow("missing key") << QByteArray(R"({"g":1})") << false;
        QTest::newRow("no object") << QByteArray() << false;
    }
    void flag()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, expected);
        std::optional<JsonObject> object;
        // Declared outside the block so that the document outlives the object taken from it, which
        // is still read in the last line. For an empty row the object stays unset.
        JsonDocument doc;
        if (!json.isEmpty()) {
            doc = parsed(json);
            object = doc.object();
        }
        QCOMPARE(jsonFlag(object, "f"), expected);
    }

    void authorised_data()
    {
        QTest::addColumn<QByteArray>("json"); // a sign-in answer
        QTest::addColumn<bool>("expected");
        QTest::newRow("TRUE") << QByteArray(R"({"user_info":{"auth":"TRUE"}})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"user_info":{"auth":"1"}})") << true;
        // Sign-in is stricter than jsonFlag(): blanks are not trimmed, and neither 2 nor yes is
        // accepted, though both are true as flags.
        QTest::newRow("leading space") << QByteArray(R"({"user_info":{"auth":" 1"}})") << false;
        QTest::newRow("number 2") << QByteArray(R"({"user_info":{"auth":2}})") << false;
        QTest::newRow("number 1") << QByteArray(R"({"user_info":{"auth":1}})") << true;
        // Dropping the fraction turns 1.9 into 1, which is accepted, while 2 is not.
        QTest::newRow("number 1.9") << QByteArray(R"({"user_info":{"auth":1.9}})") << true;
        QTest::newRow("number 0") << QByteArray(R"({"user_info":{"auth":0}})") << false;
        QTest::newRow("true") << QByteArray(R"({"user_info":{"auth":true}})") << true;
        QTest::newRow("false") << QByteArray(R"({"user_info":{"auth":false}})") << false;
        QTest::newRow("yes is not enough") << QByteArray(R"({"user_info":{"auth":"yes"}})") << false;
        QTest::newRow("null") << QByteArray(R"({"user_info":{"auth":null}})") << false;
        QTest::newRow("no auth") << QByteArray(R"({"user_info":{}})") << false;
        QTest::newRow("no user_info") << QByteArray(R"({"message":"bad"})") << false;
        // A user_info that is missing or of another type gives no object, and no object means not
        // authorised, even where the text itself is 1.
        QTest::newRow("user_info not an object") << QByteArray(R"({"user_info":"1"})") << false;
    }
    void authorised()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, expected);
        const JsonDocument doc = parsed(json);
        QCOMPARE(isAuthorized(jsonObject(*doc.object(), "user_info")), expected);
    }

    void arraysAndObjects()
    {
        const JsonDocument doc = parsed(R"({"list":[1,"a",{}],"obj":{"k":1},"text":"x"})");
        const JsonObject root = *doc.object();
        QCOMPARE(jsonArray(root, "list").size(), size_t(3));
        // A value of the wrong type is treated like a missing key: the caller gets an empty array,
        // or no object, and has no error to handle.
        QVERIFY(jsonArray(root, "obj").empty());
        QVERIFY(jsonArray(root, "missing").empty());
        QVERIFY(jsonObject(root, "obj").has_value());
        QVERIFY(!jsonObject(root, "list").has_value());
        QVERIFY(!jsonObject(root, "text").has_value());
    }

    void listAnswer_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // object count, "serverNoJSON" or "parser"
        QTest::newRow("empty array") << QByteArray("[]") << "0";
        QTest::newRow("objects only") << QByteArray(R"([{"a":1},{"b":2}])") << "2";
        QTest::newRow("number and empty object") << QByteArray("[1,{}]") << "1";
        // Only direct elements count, so the object inside the nested array is left out. An array
        // without objects is an empty list and not a failure.
        QTest::newRow("no objects") << QByteArray(R"([1,"x",null,[{}]])") << "0";
        // This and the next three rows are valid JSON but not an array, which is reported apart
        // from input that cannot be parsed.
        QTest::newRow("object at top") << QByteArray(R"({"a":[]})") << "serverNoJSON";
        QTest::newRow("bare text") << QByteArray(R"("hello")") << "serverNoJSON";
        QTest::newRow("bare number") << QByteArray("42") << "serverNoJSON";
        QTest::newRow("null") << QByteArray("null") << "serverNoJSON";
        QTest::newRow("html") << QByteArray("<html><body>Error</body></html>") << "parser";
        QTest::newRow("empty body") << QByteArray() << "parser";
        // The mark is skipped and the array behind it is read. When nothing follows the mark, the
        // answer fails like an empty body.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[{}]") << "1";
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << "parser";
        QTest::newRow("truncated") << QByteArray("[{\"stream_id\":1,\"name\":\"ab") << "parser";
        QTest::newRow("trailing garbage") << QByteArray("[] x") << "parser";
        QTest::newRow("invalid UTF-8") << QByteArray("[{\"name\":\"\xff\xfe\"}]") << "parser";
        // C0 AF is a two-byte spelling of the slash, which UTF-8 forbids. Bad bytes fail the whole
        // answer and are not replaced.
        QTest::newRow("overlong UTF-8") << QByteArray("[{\"name\":\"\xc0\xaf\"}]") << "parser";
        QTest::newRow("deep nesting") << QByteArray(5000, '[') << "parser";
        QTest::newRow("huge integer") << QByteArray(R"([{"n":123456789012345678901234567890}])") << "1";
        // A number out of range must not cost the whole list: all three objects remain. The quoted
        // 1e400 is a text, so it neither needs special reading nor counts as an object.
        QTest::newRow("out-of-range numbers among records")
            << QByteArray(R"([{"stream_id":99999999999999999999,"added":"1"},{"stream_id":7,"added":1e400},)"
                          R"({"n":[-1e999, 1e-999, 12345678901234567890123]}, "1e400"])")
            << "3";
        // Leniency covers size only. A number must still be well formed and stand where a value
        // may: 01 has a leading zero, 1e400x a stray letter, and the last two rows lack quotes
        // around a key or a comma between values.
        QTest::newRow("malformed number") << QByteArray("[{\"n\":01}]") << "parser";
        QTest::newRow("huge number with a bad tail") << QByteArray("[{\"n\":1e400x}]") << "parser";
        QTest::newRow("huge number as a key") << QByteArray("[{99999999999999999999:1}]") << "parser";
        QTest::newRow("huge number after a value") << QByteArray("[1 99999999999999999999]") << "parser";
    }
    void listAnswer()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const auto list = jsonObjects(bytes);
        if (expected == u"parser") {
            QVERIFY(!list);
            // A failure is either an AppError or a parser error; the latter has to bring a message
            // that is not empty.
            QVERIFY(!list.failure().isAppError());
            QVERIFY(!list.failure().parserMessage().isEmpty());
        } else if (expected == u"serverNoJSON") {
            QVERIFY(!list);
            QVERIFY(list.failure().is(AppError::Kind::serverNoJSON));
        } else {
            // The remaining rows give the expected number of objects as text, so it is converted
            // before the comparison.
            QVERIFY(list);
            QCOMPARE(qsizetype(list.value().objects.size()), expected.toLongLong());
        }
    }

    // A buffer that already has room for the parser's padding is read in place;
    // one without (a view on foreign memory) is copied; both read the same.
    void parsesWithAndWithoutPadding()
    {
        static const char raw[] = R"([{"stream_id":7}])";
        // The view does not own its bytes, and the closing NUL is left out of its length. The
        // array is static, so it outlives the view.
        const QByteArray view = QByteArray::fromRawData(raw, sizeof raw - 1);
        QByteArray padded(raw);
        // This array owns its bytes, so spare room can be reserved behind them. It has to happen
        // before the parse, which looks for that room.
        reserveJsonPadding(padded);
        // The copies in this list share their buffers with the originals, so the reserved room is
        // still there when the second one is parsed.
        for (const QByteArray &bytes : {view, padded}) {
            const auto list = jsonObjects(bytes);
            QVERIFY(list);
            QCOMPARE(jsonString(list.value().objects.at(0), {"stream_id"}), QStringLiteral("7"));
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonReading)
#include "tst_jsonreading.moc"
