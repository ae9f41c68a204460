// The contact's note: rich text as the Windows rich-edit box stored it, read
// into a document and written back on one line.
#include "contacts/NotaRtf.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

using namespace zuq;

namespace {

// Font 0 is Arial and font 1 Comic Sans MS; colour 1 is red and \cf0 returns to the automatic
// colour. \fs counts half points, so \fs20 is 10 pt and \fs28 is 14 pt, as exemploDoLivro checks.
const QString Exemplo = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Comic Sans "
    "MS;}}{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs20 Anivers\\'e1rio: "
    "\\cf1\\b\\f1\\fs28 15/03\\cf0\\b0\\f0\\fs20\\par \\i Ligar \\'e0 tarde\\i0\\par }");

// One run of text with what a reader cares about.
struct Trecho {
  // Fragment text; QTextDocument merges neighbouring characters with equal formats, so one entry
  // may span several RTF runs.
  QString texto;
  QString fonte;
  // 0 when the format sets no size.
  qreal pontos;
  bool negrito, italico, sublinhado;
  QColor cor;  // invalid: automatic
  // Index of the fragment's paragraph, counted from 0.
  int bloco;
};

// Lists fragments paragraph by paragraph in document order; bold means weight DemiBold or heavier,
// and the family is the first one listed, or empty.
QList<Trecho> trechos(const QTextDocument& d) {
  QList<Trecho> lista;
  int n = 0;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next(), ++n) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QStringList familias = f.fontFamilies().toStringList();
      lista.append({it.fragment().text(), familias.value(0), f.fontPointSize(),
                    f.fontWeight() >= QFont::DemiBold, f.fontItalic(), f.fontUnderline(),
                    f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(),
                    n});
    }
  }
  return lista;
}

// Returns the first fragment whose text contains the given text, or null; the pointer is good only
// while the list lives.
const Trecho* procura(const QList<Trecho>& lista, const QString& texto) {
  for (const Trecho& t : lista)
    if (t.texto.contains(texto)) return &t;
  return nullptr;
}

}  // namespace

class TstNotaRtf : public QObject {
  Q_OBJECT
 private slots:
  void exemploDoLivro();
  void leituraComoTexto_data();
  void leituraComoTexto();
  void notaSemRtfETextoSimples();
  void escritaELeituraGuardamOFormato();
  void escritaNumaLinhaSo();
};

void TstNotaRtf::exemploDoLivro() {
  QTextDocument d;
  NotaRtf::carrega(Exemplo, d);
  // Each \par ends a paragraph; the last one leaves an empty paragraph, hence the trailing "\n".
  QCOMPARE(d.toPlainText(), QStringLiteral("Aniversário: 15/03\nLigar à tarde\n"));
  const auto lista = trechos(d);
  const Trecho* rotulo = procura(lista, QStringLiteral("Aniversário: "));
  const Trecho* data = procura(lista, QStringLiteral("15/03"));
  const Trecho* ligar = procura(lista, QStringLiteral("Ligar à tarde"));
  QVERIFY(rotulo && data && ligar);
  QCOMPARE(rotulo->texto, QStringLiteral("Aniversário: "));
  QCOMPARE(rotulo->fonte, QStringLiteral("Arial"));
  QCOMPARE(rotulo->pontos, 10.0);
  // \cf0 sets no colour of its own, so the foreground property is absent and cor is invalid.
  QVERIFY(!rotulo->negrito && !rotulo->italico && !rotulo->cor.isValid());
  QCOMPARE(data->texto, QStringLiteral("15/03"));
  QVERIFY(data->negrito);
  QVERIFY(!data->italico);
  QCOMPARE(data->cor, QColor(255, 0, 0));
  QCOMPARE(data->pontos, 14.0);
  QCOMPARE(data->fonte, QStringLiteral("Comic Sans MS"));
  QCOMPARE(data->bloco, 0);
  QCOMPARE(ligar->texto, QStringLiteral("Ligar à tarde"));
  QVERIFY(ligar->italico);
  QVERIFY(!ligar->negrito);
  QCOMPARE(ligar->bloco, 1);
  QCOMPARE(ligar->pontos, 10.0);
}

void TstNotaRtf::leituraComoTexto_data() {
  QTest::addColumn<QString>("rtf");
  QTest::addColumn<QString>("texto");
  const QString cabeca =
      QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}");
  QTest::newRow("u com substituto") << cabeca + "ma\\u231?\\u227?o}"
                                    << "mação";
  QTest::newRow("uc0 sem substituto") << cabeca + "\\uc0 a\\u231 b}"
                                      << "açb";
  QTest::newRow("uc2 pula dois") << cabeca + "\\uc2 \\u8364\\'80\\'80 10}"
                                 << "€ 10";
  // Values above 32767 are written negative: -10179 + 65536 = 55357 and -8704 + 65536 = 56832, a
  // surrogate pair that forms the one character compared.
  QTest::newRow("u negativo") << cabeca + "\\u-10179?\\u-8704?}"
                              << QString::fromUtf8("\xF0\x9F\x98\x80");
  QTest::newRow("substituto nao passa do grupo") << cabeca + "{\\uc3\\u233?}x}"
                                                 << "éx";
  // A group opened with \* and an unknown word is dropped whole, nested groups included.
  QTest::newRow("grupo \\* desconhecido e aninhado")
      << cabeca + "a{\\*\\qualquer {b {c}} d}e{\\*\\generator Riched20 10.0.19041;}f}"
      << "aef";
  // Picture groups are dropped with their hex data and any braces inside, whether bare or inside
  // \shppict or \nonshppict.
  QTest::newRow("imagem") << cabeca +
                                 "antes{\\pict\\wmetafile8\\picw100\\pich100 0102ab{cd}ef}"
                                 "{\\*\\shppict{\\pict\\pngblip 89504e47}}"
                                 "{\\nonshppict{\\pict\\wmetafile8 0a0b}}depois}"
                          << "antesdepois";
  // \bin4 takes the next four characters, "}}{\", as raw data, so those braces neither close nor
  // open groups.
  QTest::newRow("binario") << cabeca + "x{\\pict\\bin4 }}{\\}y}"
                           << "xy";
  // \line and \par both give a line break, \tab a tab, \~ a no-break space; escaped braces and
  // backslash are literal.
  QTest::newRow("linha tab e escapes") << cabeca + "a\\line b\\tab c \\{\\}\\\\ d\\~e\\par f}"
                                       << "a\nb\tc {}\\ d\u00a0e\nf";
  // Font table, style sheet and info groups give no text, and neither does the CR LF in the
  // source.
  QTest::newRow("estilos e informacao ignorados")
      << "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title Nota}{\\author Ana}}\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs20 "
         "Oi\\par\r\n}"
      << "Oi\n";
  // Raw line breaks in the source are ignored, so "uma" and "frase" join; the space before "so" is
  // text.
  QTest::newRow("quebras de linha do arquivo ignoradas") << cabeca + "uma\r\nfrase\n so}"
                                                         << "umafrase so";
  // \ansicpg1251 sets the code page the \' bytes are read in.
  QTest::newRow("outra pagina de codigo")
      << "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\'cf\\'f0\\'e8}"
      << "При";
  // What the fuzzer found: a control character (here after "\\b") was kept
  // as text, and the written note, which leaves it out, read back otherwise.
  QTest::newRow("caractere de controle nao e texto")
      << QStringLiteral("{\\rtf1{{{{\\b x}}}}\\b\x06in3 abc\\'zz\\'4}") << "xin3 abczz4";
  // And the mark that stands for a picture (U+FFFC, here as \u-4), which the
  // writer leaves out too.
  QTest::newRow("marca de figura nao e texto")
      << QStringLiteral("{\\rtf1\\ansi caf\\u233?\\u-4?x}") << QStringLiteral("café" "x");
  // Of a field only \fldrslt shows; the instruction group is a \* group and is dropped.
  QTest::newRow("campo mostra o resultado")
      << cabeca + "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt site}}!}"
      << "site!";
}

void TstNotaRtf::leituraComoTexto() {
  QFETCH(QString, rtf);
  QFETCH(QString, texto);
  // The plain-text reader and the document loader must agree on every row.
  QCOMPARE(NotaRtf::textoSimples(rtf), texto);
  QTextDocument d;
  NotaRtf::carrega(rtf, d);
  // QTextDocument::toPlainText turns no-break spaces into plain spaces, so the expected text does
  // the same.
  QCOMPARE(d.toPlainText(), QString(texto).replace(QChar(0x00a0), QLatin1Char(' ')));
}

void TstNotaRtf::notaSemRtfETextoSimples() {
  const QString simples = QStringLiteral("Ligar {antes} das 18h\\n; rua A");
  // Braces and backslashes alone do not make rich text.
  QVERIFY(!NotaRtf::ehRtf(simples));
  // Spaces before "{\rtf1" are allowed.
  QVERIFY(NotaRtf::ehRtf(QStringLiteral("  {\\rtf1 x}")));
  QCOMPARE(NotaRtf::textoSimples(simples), simples);
  QTextDocument d;
  NotaRtf::carrega(simples, d);
  QCOMPARE(d.toPlainText(), simples);
  // For rich text, textoSimples gives the text the loaded document shows, paragraph breaks as
  // "\n".
  QCOMPARE(NotaRtf::textoSimples(Exemplo), QStringLiteral("Aniversário: 15/03\nLigar à tarde\n"));

  // What the fuzzer found: control characters in a note that is not rich
  // text were shown, and the written note, which leaves them out, read back
  // otherwise. Tabs and line breaks stay.
  const QString comControle = QStringLiteral("{\\rt linha\t") + QChar(0) + QChar(7) +
                              QStringLiteral("ab") + QChar(QChar::ObjectReplacementCharacter) +
                              QStringLiteral("\nfim");
  // "{\rt" is not "{\rtf", so this loads as plain text: NUL, BEL and U+FFFC are dropped, while the
  // tab and the line break stay.
  NotaRtf::carrega(comControle, d);
  QCOMPARE(d.toPlainText(), QStringLiteral("{\\rt linha\tab\nfim"));
  QTextDocument relido;
  // Writing and then reading must give back what the first load showed.
  NotaRtf::carrega(NotaRtf::escreve(d), relido);
  QCOMPARE(relido.toPlainText(), d.toPlainText());
}

void TstNotaRtf::escritaELeituraGuardamOFormato() {
  QTextDocument original;
  QTextCursor c(&original);
  // The foreground is set only for a valid colour, so the other runs keep the automatic colour
  // that trechos reports as invalid.
  auto formato = [](const QString& fonte, qreal pontos, bool b, bool i, bool u, QColor cor) {
    QTextCharFormat f;
    f.setFontFamilies({fonte});
    f.setFontPointSize(pontos);
    f.setFontWeight(b ? QFont::Bold : QFont::Normal);
    f.setFontItalic(i);
    f.setFontUnderline(u);
    if (cor.isValid()) f.setForeground(cor);
    return f;
  };
  c.insertText(QStringLiteral("Aniversário: "), formato("Arial", 10, false, false, false, {}));
  c.insertText(QStringLiteral("15/03"),
               formato("Comic Sans MS", 14, true, false, false, QColor(255, 0, 0)));
  // Three insertBlock calls give four paragraphs, the last one empty; blockCount checks that it
  // survives.
  c.insertBlock();
  c.insertText(QStringLiteral("Ligar à tarde\t{chaves} \\barra\\ ; aspas \""),
               formato("Arial", 10, false, true, false, {}));
  // U+2028 breaks the line inside the paragraph rather than starting a new one, and the emoji
  // takes a surrogate pair. 11.5 pt fits RTF's half-point sizes exactly, as 23.
  c.insertText(QString(QChar(QChar::LineSeparator)) + QStringLiteral("Ωμέγα 😀 € œ"),
               formato("Times New Roman", 11.5, true, true, true, QColor(0, 0, 192)));
  c.insertBlock();
  c.insertText(QStringLiteral("verde"),
               formato("Courier New", 8, false, false, false, QColor(0, 192, 0)));
  c.insertBlock();  // an empty last paragraph

  const QString rtf = NotaRtf::escreve(original);
  QVERIFY2(rtf.startsWith(QStringLiteral("{\\rtf1")), qPrintable(rtf));
  QTextDocument lido;
  NotaRtf::carrega(rtf, lido);
  QCOMPARE(lido.blockCount(), original.blockCount());
  QCOMPARE(lido.toPlainText(), original.toPlainText());
  const auto esperado = trechos(original);
  const auto obtido = trechos(lido);
  // Equal counts mean the writer kept every format boundary and merged nothing across them.
  QCOMPARE(obtido.size(), esperado.size());
  for (int i = 0; i < esperado.size(); ++i) {
    const Trecho& e = esperado.at(i);
    const Trecho& o = obtido.at(i);
    QCOMPARE(o.texto, e.texto);
    QCOMPARE(o.fonte, e.fonte);
    QCOMPARE(o.pontos, e.pontos);
    QCOMPARE(o.negrito, e.negrito);
    QCOMPARE(o.italico, e.italico);
    QCOMPARE(o.sublinhado, e.sublinhado);
    QCOMPARE(o.cor, e.cor);
    QCOMPARE(o.bloco, e.bloco);
  }
  // The same text again: writing is stable.
  QCOMPARE(NotaRtf::escreve(lido), rtf);
}

void TstNotaRtf::escritaNumaLinhaSo() {
  QTextDocument d;
  NotaRtf::carrega(Exemplo, d);
  const QString rtf = NotaRtf::escreve(d);
  // The whole note is one line, with no CR or LF even between paragraphs.
  QVERIFY(!rtf.contains(QLatin1Char('\r')) && !rtf.contains(QLatin1Char('\n')));
  // á is written as the \'e1 escape the source used.
  QVERIFY2(rtf.contains(QStringLiteral("Anivers\\'e1rio: ")), qPrintable(rtf));
  // The table starts with an empty entry for the automatic colour, so red stays colour 1.
  QVERIFY2(rtf.contains(QStringLiteral("{\\colortbl ;\\red255\\green0\\blue0;}")), qPrintable(rtf));
  // The written and the original rich text read back to the same plain text.
  QCOMPARE(NotaRtf::textoSimples(rtf), NotaRtf::textoSimples(Exemplo));
  // A document written from plain text is rich text too.
  QTextDocument simples;
  simples.setPlainText(QStringLiteral("linha 1\nlinha 2"));
  const QString deSimples = NotaRtf::escreve(simples);
  QVERIFY(NotaRtf::ehRtf(deSimples));
  // Plain text's line breaks become paragraphs that read back as "\n".
  QCOMPARE(NotaRtf::textoSimples(deSimples), QStringLiteral("linha 1\nlinha 2"));
}

QTEST_MAIN(TstNotaRtf)
#include "tst_notartf.moc"
