/*
 * Checks MeasurementDigits against a table of texts a field might receive. A row pairs a text with
 * the Latin digits expected from it, or with an empty optional where the whole text must be
 * refused. Decimal digits of other scripts are converted and some invisible characters dropped,
 * while signs, separators, spaces, look-alikes and direction controls lead to a refusal.
 */
#include <QtTest>
#include <optional>

#include "ui/MeasurementText.h"

using tensival::MeasurementDigits;

// QTest stores column values through Qt's metatype system, so the optional must be declared to it
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(std::optional<QString>)

// What a measurement may hold, as the window checks it on leaving a field and
// a field checks a drop.
class TestMeasurementText : public QObject {
  Q_OBJECT

 private slots:
  void measurementDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QString>>("digits");  // nothing: refused
    // An optional holding an empty string means an accepted empty field; one holding nothing means
    // a refusal.
    const std::optional<QString> refused;
    QTest::newRow("plain digits") << "0540" << std::optional<QString>("0540");
    QTest::newRow("nothing") << "" << std::optional<QString>("");
    QTest::newRow("fullwidth") << "５４０" << std::optional<QString>("540");
    QTest::newRow("Arabic-Indic") << "٥٤٠" << std::optional<QString>("540");
    QTest::newRow("Devanagari and Latin") << "५40" << std::optional<QString>("540");
    QTest::newRow("a zero-width space inside") << "5\u200B40" << std::optional<QString>("540");
    QTest::newRow("a byte order mark first") << "\uFEFF540" << std::optional<QString>("540");
    QTest::newRow("a soft hyphen") << "5\u00AD40" << std::optional<QString>("540");
    // Shown "540", read "045": the order on screen is not the order read.
    for (const char16_t control :
         {u'\u200E', u'\u200F', u'\u061C', u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E',
          u'\u2066', u'\u2067', u'\u2068', u'\u2069'}) {
      QTest::addRow("bidirectional control U+%04X", unsigned(control))
          << QString(QChar(control)) + "045" << refused;
    }
    QTest::newRow("a decimal point") << "15.5" << refused;
    QTest::newRow("a decimal comma") << "15,5" << refused;
    QTest::newRow("a sign") << "-15" << refused;
    QTest::newRow("a space") << "5 40" << refused;
    QTest::newRow("a no-break space") << "540\u00A0" << refused;
    QTest::newRow("a letter O for a zero") << "54O" << refused;
    QTest::newRow("a superscript five") << "⁵40" << refused;
    // This digit takes two UTF-16 units, so reading one QChar at a time would miss it.
    QTest::newRow("a decimal digit beyond the basic plane")
        << "𝟓40" << std::optional<QString>("540");
  }

  void measurementDigits() {
    QFETCH(QString, text);
    QFETCH(std::optional<QString>, digits);
    QCOMPARE(MeasurementDigits(text), digits);
  }
};

QTEST_APPLESS_MAIN(TestMeasurementText)
#include "tst_measurementtext.moc"
