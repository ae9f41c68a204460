// Contacts to and from delimited text files: what the reader takes from the
// files other programs write, the column choices remembered per file, the
// preview's marks, colours and order, the save in one transaction that keeps
// what no column carries, the exported file, and a file that goes out and
// comes back without losing a character.
#include "AmbienteTeste.h"
#include "contacts/CadastroContato.h"
#include "contacts/ExportacaoContatos.h"
#include "contacts/ImportacaoContatos.h"
#include "contacts/TextoDelimitado.h"
#include "data/TransacaoGuarda.h"
#include "util/DiaSerial.h"
#include "util/ZUQUtil.h"

#include <sqlcipher/sqlite3.h>
#include <QFile>
#include <QTest>

using namespace zuq;

namespace {

// A rich-text (RTF) note. valoresGuardadosFicam shows that a file note holding its plain text
// compares equal to it, and arquivoExportado and idaEVolta show that it leaves and comes back
// unchanged.
const QString Nota = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Comic Sans "
    "MS;}}{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs20 Anivers\\'e1rio: "
    "\\cf1\\b\\f1\\fs28 15/03\\cf0\\b0\\f0\\fs20\\par \\i Ligar \\'e0 tarde\\i0\\par }");

// Records as one text: fields joined by "|", records by " / ".
QString juntos(const QList<TextoDelimitado::Registro>& registros) {
  // Lets one QCOMPARE check a whole parse. An empty field leaves nothing between bars, and a field
  // that holds "|" cannot be told apart from two fields.
  QStringList l;
  for (const auto& r : registros) l << r.campos.join(QLatin1Char('|'));
  return l.join(QStringLiteral(" / "));
}

// The rows of the preview as "mark name" with a "!" for fixed marks.
QString resumo(const QList<LinhaImportacao>& linhas) {
  // Marca 2 is a line that differs from the stored contact, 1 a new one, and 0 one that is equal
  // or left out. For example, "2 bruno*!" is a mark-2 row named bruno* whose mark cannot be
  // changed.
  QStringList l;
  for (const auto& r : linhas)
    l << QString::number(r.Marca) + QLatin1Char(' ') + r.Nome +
             (r.SomenteLeitura ? QStringLiteral("!") : QString());
  return l.join(QStringLiteral(", "));
}

// Each list gets the column indexes in the order given. A list named twice keeps the last set, and
// lists not named stay as SelecaoColunas starts them.
SelecaoColunas selecao(std::initializer_list<std::pair<ListaColuna, QList<int>>> itens) {
  SelecaoColunas s;
  for (const auto& [lista, colunas] : itens) s[int(lista)] = colunas;
  return s;
}

}  // namespace

// Runs ImportacaoContatos, ExportacaoContatos and TextoDelimitado against the database of one
// AmbienteTeste, built once. a_ also records messages, their queued answers, progress events and
// file requests. init clears tbCadAgenda and the messages before every slot, so each slot starts
// with no contacts, while the column choices kept in the settings carry over from slot to slot.
class TstArquivosContatos : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void leituraDoArquivo_data();
  void leituraDoArquivo();
  void colunasLembradasPorArquivo();
  void marcasCoresEOrdem();
  void valoresGuardadosFicam();
  void gravacaoNumaTransacao();
  void recusasDaImportacao();
  void perguntaESucesso();
  void arquivoExportado();
  void exportacaoRecusada();
  void idaEVolta();
  void campoEscritoReleIgual_data();
  void campoEscritoReleIgual();
  void simNaoDoArquivo_data();
  void simNaoDoArquivo();
  void protecaoPeloArquivo();

 private:
  // Writes the bytes as given, with no encoding, so a row can set BOMs and code pages. An empty
  // path means the file could not be opened.
  QString arquivo(const QString& nome, const QByteArray& bytes);
  // Inserts by SQL, bypassing the import's rules, so a slot sets exactly the stored state,
  // including the protection flag and the serial birth date.
  void contato(const Contato& c);
  int quantos(const QString& grupo);
  std::unique_ptr<AmbienteTeste> a_;
};

void TstArquivosContatos::initTestCase() {
  a_ = std::make_unique<AmbienteTeste>();
  QVERIFY(a_->inicia());
}

void TstArquivosContatos::init() {
  QVERIFY(a_->sql(QStringLiteral("DELETE FROM tbCadAgenda")).ok());
  a_->mensagens.limpa();
  QCOMPARE(a_->mensagens.respostasPendentes(), 0);
}

QString TstArquivosContatos::arquivo(const QString& nome, const QByteArray& bytes) {
  const QString caminho = a_->pasta.filePath(nome);
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
  f.write(bytes);
  return caminho;
}

void TstArquivosContatos::contato(const Contato& c) {
  QVERIFY(a_->sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, TelCelFax, Email, "
                                 "Endereco, Nota, DataNasc, TelCasa, TelComercial, TelFax, "
                                 "TelOutros, Observacao, SolicitaSenha) VALUES "
                                 "(?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  {c.Grupo, c.Nome, c.TelCelFax, c.Email, c.Endereco, c.Nota, c.DataNasc, c.TelCasa,
                   c.TelComercial, c.TelFax, c.TelOutros, c.Observacao, c.SolicitaSenha})
              .ok());
}

int TstArquivosContatos::quantos(const QString& grupo) {
  auto r = a_->sql(QStringLiteral("SELECT Count(*) FROM tbCadAgenda WHERE Grupo = ?"), {grupo});
  // Returns -1 when the query gave no result set, a value no count can equal.
  return r.rs ? r.rs->campo(0).toInt() : -1;
}

void TstArquivosContatos::leituraDoArquivo_data() {
  // Each row holds the file's bytes, the delimiter, the records joined by juntos, and the file
  // line each record starts on, counted from 1.
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("delimitador");
  QTest::addColumn<QString>("esperado");
  QTest::addColumn<QList<int>>("linhas");
  // Expected in every encoding row: the accented characters must come back whole.
  const QString nomes = QStringLiteral("Nome|Email / Ana D'Ávila|ã@b");
  QTest::newRow("UTF-8") << QByteArray("Nome;Email\r\nAna D'\xc3\x81vila;\xc3\xa3@b\r\n") << ";"
                         << nomes << QList<int>{1, 2};
  QTest::newRow("UTF-8 com BOM") << QByteArray(
                                        "\xef\xbb\xbfNome;Email\nAna D'\xc3\x81vila;\xc3\xa3@b")
                                 << ";" << nomes << QList<int>{1, 2};
  // The text's UTF-16 code units, after an FF FE byte order mark.
  QTest::newRow("UTF-16 LE com BOM")
      << (QByteArray("\xff\xfe") +
          QByteArray(reinterpret_cast<const char*>(
                         QStringLiteral("Nome;Email\r\nAna D'Ávila;ã@b\r\n").utf16()),
                     56))
      << ";" << nomes << QList<int>{1, 2};
  {
    QByteArray be("\xfe\xff");
    // Big-endian built by hand: FE FF, then the high byte of each unit first.
    for (QChar c : QStringLiteral("Nome;Email\r\nAna D'Ávila;ã@b"))
      be += char(c.unicode() >> 8), be += char(c.unicode() & 0xff);
    QTest::newRow("UTF-16 BE com BOM") << be << ";" << nomes << QList<int>{1, 2};
  }
  // Bytes that are not valid UTF-8 are read as Windows-1252, and the third line's 0x80 byte must
  // read back as €.
  QTest::newRow("Windows-1252") << QByteArray("Nome;Email\r\nAna D'\xc1vila;\xe3@b\r\nJo\x80;x")
                                << ";" << nomes + " / Jo€|x" << QList<int>{1, 2, 3};
  // Only the full "||" splits. The single "|" stays inside the field "b|c", which juntos prints
  // the same as two fields.
  QTest::newRow("delimitador de dois caracteres") << QByteArray("a||b|c||d\r\ne||f") << "||"
                                                  << "a|b|c|d / e|f" << QList<int>{1, 2};
  // Inside quotes the delimiter is plain text and a doubled quote is one quote. Text after a
  // closing quote joins the field ("a"b reads ab), and "" is an empty field.
  QTest::newRow("aspas") << QByteArray("\"Silva; Ana\";\"Rua \"\"B\"\", 5\";x\r\n\"\";\"a\"b;c")
                         << ";"
                         << "Silva; Ana|Rua \"B\", 5|x / |ab|c" << QList<int>{1, 2};
  QTest::newRow("quebra de linha entre aspas")
      << QByteArray("\"linha 1\r\nlinha 2\";x\r\ny;z") << ";"
      << "linha 1\r\nlinha 2|x / y|z" << QList<int>{1, 3};
  // A quote that never closes is kept as text, and the line break ends the field as usual.
  QTest::newRow("aspas sem fechar") << QByteArray("\"Ana;b\r\nc;d") << ";"
                                    << "\"Ana|b / c|d" << QList<int>{1, 2};
  QTest::newRow("linhas em branco") << QByteArray("a;b\r\n\r\n   \r\nc;d\n\n") << ";"
                                    << "a|b / c|d" << QList<int>{1, 4};
  // A lone CR is a line break too.
  QTest::newRow("só CR") << QByteArray("a;b\rc;d\r") << ";"
                         << "a|b / c|d" << QList<int>{1, 2};
  // A delimiter at the end of a line adds an empty last field.
  QTest::newRow("delimitador no fim") << QByteArray("Grupo;Nome;\r\nA;B") << ";"
                                      << "Grupo|Nome| / A|B" << QList<int>{1, 2};
  // Unlike a blank line, a line of delimiters only is a record of three empty fields.
  QTest::newRow("linha só de delimitadores conta") << QByteArray(";;\r\na;b") << ";"
                                                   << "|| / a|b" << QList<int>{1, 2};
}

void TstArquivosContatos::leituraDoArquivo() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, delimitador);
  QFETCH(QString, esperado);
  QFETCH(QList<int>, linhas);
  QString texto, erro;
  // leArquivo works out the encoding and returns the text. registros then splits it, keeping each
  // record's starting line.
  QVERIFY(TextoDelimitado::leArquivo(arquivo(QStringLiteral("leitura.txt"), bytes), &texto, &erro));
  const auto registros = TextoDelimitado::registros(texto, delimitador);
  QCOMPARE(juntos(registros), esperado);
  QList<int> obtidas;
  for (const auto& r : registros) obtidas << r.linha;
  QCOMPARE(obtidas, linhas);
}

void TstArquivosContatos::colunasLembradasPorArquivo() {
  const QString caminho =
      arquivo(QStringLiteral("agenda antiga.csv"),
              "Nome;Rua;Numero;Email;Casa;Nascimento\r\nAna;Rua A;10;a@a;1;\r\n");
  // VerificarColunas reads the title row into colunas(). tituloArquivo is the name alone, without
  // the folder, and that name is the key the choices are kept under.
  ImportacaoContatos imp(*a_->ctx);
  QVERIFY(imp.VerificarColunas(caminho, QStringLiteral(";")));
  QCOMPARE(imp.colunas(), (QStringList{"Nome", "Rua", "Numero", "Email", "Casa", "Nascimento"}));
  QCOMPARE(imp.tituloArquivo(), QStringLiteral("agenda antiga.csv"));
  const auto escolha =
      selecao({{ListaColuna::Nome, {0}},
               {ListaColuna::Endereco, {2, 1}},  // as checked: stored in column order
               {ListaColuna::Email, {3}},
               {ListaColuna::TelRes, {4}},
               {ListaColuna::DtNasc, {5}},
               {ListaColuna::Obs, {1}}});
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("Família"), escolha));
  QSettings& config = a_->ctx->configuracoes();
  const QString grupo = QStringLiteral("Contato-DefineColuna/agenda antiga.csv/");
  QCOMPARE(config.value(grupo + "NumColunasMarcada_lstEndereco").toString(),
           QStringLiteral(";1;2;"));
  QCOMPARE(config.value(grupo + "NumColunasMarcada_lstTelRes").toString(), QStringLiteral(";4;"));
  QCOMPARE(config.value(grupo + "NumColunasMarcada_lstNota").toString(), QStringLiteral(";"));
  // Column 1 feeds both the address and the remarks, so one column may go to several lists.
  QCOMPARE(config.value(grupo + "NumColunasMarcada_lstObs").toString(), QStringLiteral(";1;"));
  QCOMPARE(config.value(grupo + "NumColunasMarcada_lstProtegido").toString(), QStringLiteral(";"));
  // The title row is read as a contact too, new like Ana.
  QCOMPARE(resumo(imp.linhas()), QStringLiteral("1 Ana, 1 Nome"));
  // Address columns are joined by a space in index order, 1 then 2: "Rua A" and "10" give "Rua A
  // 10", and the title row gives "Rua Numero".
  QCOMPARE(imp.linhas().at(0).Endereco, QStringLiteral("Rua A 10"));
  QCOMPARE(imp.linhas().at(1).Endereco, QStringLiteral("Rua Numero"));  // the title line

  // Opening a file of the same name again restores every list.
  ImportacaoContatos outra(*a_->ctx);
  // A new object reads the choices back from the settings, keyed by file name alone. An unknown
  // name gives empty lists.
  const auto lembrada = outra.selecaoLembrada(QStringLiteral("agenda antiga.csv"));
  QCOMPARE(lembrada[int(ListaColuna::Endereco)], (QList<int>{1, 2}));
  QCOMPARE(lembrada[int(ListaColuna::DtNasc)], QList<int>{5});
  QCOMPARE(lembrada[int(ListaColuna::Nota)], QList<int>{});
  QCOMPARE(lembrada[int(ListaColuna::Obs)], QList<int>{1});
  QVERIFY(outra.selecaoLembrada(QStringLiteral("outro.csv"))[0].isEmpty());
  QCOMPARE(ImportacaoContatos::textoSelecao({0, 3}), QStringLiteral(";0;3;"));
  // Parsing skips anything that is not a number and any repeated index, then sorts: ";3;0;x;3;"
  // gives {0, 3}.
  QCOMPARE(ImportacaoContatos::colunasDaSelecao(QStringLiteral(";3;0;x;3;")), (QList<int>{0, 3}));
}

void TstArquivosContatos::marcasCoresEOrdem() {
  // Stored contacts: Ana and Bruno in Família, with Bruno holding a mobile number and serial birth
  // date 39156; Carla in Família, protected; and Zeca in Trabalho only.
  Contato c;
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("Ana");
  c.Endereco = QStringLiteral("Rua A 10");
  c.Email = QStringLiteral("ana@x");
  contato(c);
  c.Nome = QStringLiteral("Bruno");
  c.Endereco = QStringLiteral("Rua B 20");
  c.Email = QStringLiteral("bruno@velho");
  c.TelCelFax = QStringLiteral("9999");
  c.DataNasc = 39156;
  contato(c);
  c = Contato{};
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("Carla");
  c.Email = QStringLiteral("segredo@c");
  c.SolicitaSenha = true;
  contato(c);
  c.Grupo = QStringLiteral("Trabalho");  // same name, other group: not compared
  c.Nome = QStringLiteral("Zeca");
  c.SolicitaSenha = false;
  contato(c);

  // bruno differs in case from the stored Bruno, one line has no name, and Duda's line has a
  // single column.
  const QString caminho = arquivo(QStringLiteral("marcas.csv"),
                                  "Nome;Rua;Numero;Email;Nascimento\r\n"
                                  "bruno;Rua B;20;bruno@novo;\r\n"
                                  "Ana;Rua A;10;ana@x;\r\n"
                                  "Zeca;Rua Z;;zeca@z;5/3/1980\r\n"
                                  "Carla;Rua C;1;outro@c;\r\n"
                                  ";Rua sem nome;1;;\r\n"
                                  "Duda\r\n");
  ImportacaoContatos imp(*a_->ctx);
  QVERIFY(imp.VerificarColunas(caminho, QStringLiteral(";")));
  // The group is given in lower case and still matches Família, and bruno matches Bruno, as the
  // marks below show.
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("família"),
                              selecao({{ListaColuna::Nome, {0}},
                                       {ListaColuna::Endereco, {1, 2}},
                                       {ListaColuna::Email, {3}},
                                       {ListaColuna::DtNasc, {4}}})));
  const auto& l = imp.linhas();
  // Sorted by mark, highest first, then by name. Each stored-contact row (name with "*") comes
  // right after the file line it compares with, giving 0 bruno, 1 its stored row, 2 Duda, 3 title,
  // 4 Zeca, 5 no name, 6 Ana, 7 Carla.
  QCOMPARE(resumo(l), QStringLiteral("2 bruno, 2 bruno*!, 1 Duda, 1 Nome, 1 Zeca, 0 !, 0 Ana, "
                                     "0 Carla!"));
  // The differing line and the stored contact under it.
  QCOMPARE(l.at(0).Estilo, int(EstiloDiferente));
  // The stored row shows stored values only where they differ and " *** IGUAL ***" elsewhere. Here
  // that is the e-mail bruno@velho, and the stored date 15/03/2007 against the line's empty one.
  QCOMPARE(l.at(1).celulas(),
           (QStringList{"2", "bruno*", " *** IGUAL ***", "bruno@velho", " *** IGUAL ***",
                        " *** IGUAL ***", "15/03/2007", " *** IGUAL ***", " *** IGUAL ***",
                        " *** IGUAL ***", " *** IGUAL ***", " *** IGUAL ***", " *** IGUAL ***"}));
  QCOMPARE(l.at(1).Estilo, int(EstiloComparacao));
  QVERIFY(l.at(1).Comparacao);
  // A line shorter than a chosen column: empty values.
  QCOMPARE(l.at(2).celulas(),
           (QStringList{"1", "Duda", "", "", "", "", "", "", "", "", "", "", ""}));
  QCOMPARE(l.at(2).Estilo, int(EstiloNova));
  // The file's 5/3/1980 is shown with a two-digit day and month. LinhaArquivo is Zeca's line in
  // the file.
  QCOMPARE(l.at(4).DataNasc, QStringLiteral("05/03/1980"));
  QCOMPARE(l.at(4).LinhaArquivo, 4);
  // A line with no name is ignored; Ana's line equals the stored contact.
  QCOMPARE(l.at(5).Estilo, int(EstiloIgnorada));
  QCOMPARE(l.at(6).Estilo, int(EstiloIgual));
  // The protected contact: nothing compared, nothing of it shown.
  QCOMPARE(l.at(7).Estilo, int(EstiloIgnorada));
  // The protected row keeps the file's values and a tip, and compares nothing.
  QCOMPARE(l.at(7).Email, QStringLiteral("outro@c"));
  QVERIFY(!l.at(7).Dica.isEmpty());
  for (const auto& linha : l) QVERIFY(!linha.celulas().join(QString()).contains("segredo"));

  // Fixed marks stay fixed.
  QVERIFY(!imp.defineMarca(1, MarcaSalvar));
  QVERIFY(!imp.defineMarca(5, MarcaSalvar));
  QVERIFY(!imp.defineMarca(7, MarcaSalvar));
  // A mark value of 3 is refused, even on a line whose mark may change.
  QVERIFY(!imp.defineMarca(2, 3));
  QVERIFY(imp.defineMarca(2, MarcaIgual));  // Duda left out by the person
  // The title line, row 3 here, gets the mark that keeps it from being saved.
  imp.desmarcaPrimeiraLinha();
  QCOMPARE(imp.linhas().at(3).Marca, int(MarcaIgual));

  // Without marcaDiferentesParaSalvar only the new lines are saved, and Duda was unmarked, so only
  // Zeca is written. That leaves 4 contacts in Família and Bruno's e-mail untouched.
  int salvos = 0;
  QVERIFY(imp.gravaMarcadas(QStringLiteral("Família"), &salvos));
  QCOMPARE(salvos, 1);  // Zeca only
  auto zeca =
      CadastroContato::leContato(*a_->ctx, QStringLiteral("Família"), QStringLiteral("Zeca"));
  QVERIFY(zeca);
  QCOMPARE(zeca->Endereco, QStringLiteral("Rua Z"));
  QCOMPARE(zeca->DataNasc, DiaSerial::deData(QDate(1980, 3, 5)));
  QCOMPARE(quantos(QStringLiteral("Família")), 4);
  QCOMPARE(CadastroContato::leContato(*a_->ctx, "Família", "Bruno")->Email,
           QStringLiteral("bruno@velho"));

  // Differing lines are now marked too. Zeca's new mark still stands, so it is written again and
  // the count stays at 4.
  imp.marcaDiferentesParaSalvar();
  QVERIFY(imp.gravaMarcadas(QStringLiteral("Família"), &salvos));
  QCOMPARE(salvos, 2);  // Zeca again, and bruno
  const auto bruno = CadastroContato::leContato(*a_->ctx, "Família", "Bruno");
  QCOMPARE(bruno->Email, QStringLiteral("bruno@novo"));
  // What the file does not carry is kept: there is no mobile column, and the date cell is empty.
  QCOMPARE(bruno->TelCelFax, QStringLiteral("9999"));
  QCOMPARE(bruno->DataNasc, 39156);  // no date on the line: kept
  QCOMPARE(CadastroContato::leContato(*a_->ctx, "Família", "Carla")->Email,
           QStringLiteral("segredo@c"));
  QCOMPARE(quantos(QStringLiteral("Família")), 4);
  // gravaMarcadas shows nothing on success; the question and the success message belong to Gravar.
  QVERIFY(a_->mensagens.registros().isEmpty());
}

void TstArquivosContatos::valoresGuardadosFicam() {
  // One stored contact with every field set, the rich note among them.
  Contato c;
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("Davi");
  c.TelCelFax = QStringLiteral("999");
  c.TelCasa = QStringLiteral("111");
  c.Endereco = QStringLiteral("Rua D");
  c.Email = QStringLiteral("davi@velho");
  c.Nota = Nota;
  c.DataNasc = 39156;
  contato(c);
  // Davi's note cell is quoted and spans two lines; Eva is new.
  const QString caminho = arquivo(QStringLiteral("email.csv"),
                                  "Nome;Email;Nota\r\n"
                                  "Davi;davi@novo;\"Aniversário: 15/03\r\nLigar à tarde\"\r\n"
                                  "Eva;eva@x;Nota simples\r\n");
  ImportacaoContatos imp(*a_->ctx);
  QVERIFY(imp.VerificarColunas(caminho, QStringLiteral(";")));
  // The note file text is plain; the stored one rich. Compared as text they
  // are the same.
  QVERIFY(imp.VisualizarDados(
      caminho, QStringLiteral(";"), QStringLiteral("Família"),
      selecao({{ListaColuna::Nome, {0}}, {ListaColuna::Email, {1}}, {ListaColuna::Nota, {2}}})));
  // Davi differs only in the e-mail; his stored row shows the note as equal.
  QCOMPARE(resumo(imp.linhas()), QStringLiteral("2 Davi, 2 Davi*!, 1 Eva, 1 Nome"));
  QCOMPARE(imp.linhas().at(1).Nota, QStringLiteral(" *** IGUAL ***"));
  QCOMPARE(imp.linhas().at(1).Email, QStringLiteral("davi@velho"));
  // Only e-mail and name: the note is left alone.
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("Família"),
                              selecao({{ListaColuna::Nome, {0}}, {ListaColuna::Email, {1}}})));
  imp.marcaDiferentesParaSalvar();
  imp.desmarcaPrimeiraLinha();
  // Saves Davi, marked as differing, and Eva, marked as new. Every field of Davi that is not
  // chosen keeps its stored value, the rich note included.
  QVERIFY(imp.gravaMarcadas(QStringLiteral("Família")));
  const auto davi = CadastroContato::leContato(*a_->ctx, "Família", "Davi");
  QCOMPARE(davi->Email, QStringLiteral("davi@novo"));
  QCOMPARE(davi->TelCelFax, QStringLiteral("999"));
  QCOMPARE(davi->TelCasa, QStringLiteral("111"));
  QCOMPARE(davi->Endereco, QStringLiteral("Rua D"));
  QCOMPARE(davi->Nota, Nota);
  QCOMPARE(davi->DataNasc, 39156);
  // A new contact without a birth date gets 0, not nothing.
  auto r = a_->sql(QStringLiteral("SELECT DataNasc, Nota FROM tbCadAgenda WHERE Nome = 'Eva'"));
  QVERIFY(r.rs && !r.rs->Fim());
  // DataNasc reads back as the 64-bit integer 0; the note, not chosen, stays NULL.
  QCOMPARE(r.rs->campo(0), QVariant(qlonglong(0)));
  QVERIFY(r.rs->campo(1).isNull());
}

void TstArquivosContatos::gravacaoNumaTransacao() {
  // A line the database refuses: nothing of the file is saved.
  char* erro = nullptr;
  // A temporary trigger on this connection makes SQLite abort any insert of the name Recusa.
  QCOMPARE(sqlite3_exec(a_->ctx->cnConexao->handle(),
                        "CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbCadAgenda WHEN NEW.Nome = "
                        "'Recusa' BEGIN SELECT RAISE(ABORT, 'recusado pelo teste'); END",
                        nullptr, nullptr, &erro),
           SQLITE_OK);
  const QString caminho =
      arquivo(QStringLiteral("recusa.csv"), "Nome\r\nAna\r\n\r\nRecusa\r\nZeca\r\n");
  ImportacaoContatos imp(*a_->ctx);
  QVERIFY(imp.VerificarColunas(caminho, QStringLiteral(";")));
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("Família"),
                              selecao({{ListaColuna::Nome, {0}}})));
  // The save is refused as a whole: no row stays, and a single message names the file line and the
  // name.
  QVERIFY(!imp.gravaMarcadas(QStringLiteral("Família")));
  QCOMPARE(quantos(QStringLiteral("Família")), 0);
  QCOMPARE(a_->mensagens.registros().size(), 1);
  QVERIFY2(a_->mensagens.ultimo().texto.startsWith(
               QStringLiteral("Não foi possível salvar a linha 4 do arquivo (Recusa):")),
           qPrintable(a_->mensagens.ultimo().texto));
  QVERIFY(a_->mensagens.ultimo().texto.contains(QStringLiteral("Nenhum contato foi salvo.")));
  sqlite3_exec(a_->ctx->cnConexao->handle(), "DROP TRIGGER recusa", nullptr, nullptr, nullptr);
  // With the trigger gone, the same preview and marks save. The title line Nome, Ana, Recusa and
  // Zeca make 4, as desmarcaPrimeiraLinha was never called.
  QVERIFY(imp.gravaMarcadas(QStringLiteral("Família")));
  QCOMPARE(quantos(QStringLiteral("Família")), 4);
}

void TstArquivosContatos::recusasDaImportacao() {
  // Each refused call below adds one message, in order, and saves nothing.
  ImportacaoContatos imp(*a_->ctx);
  const QString caminho = arquivo(QStringLiteral("r.csv"), "Nome\r\nAna\r\n");
  const QString umaLinha = arquivo(QStringLiteral("uma.csv"), "Nome\r\n\r\n");
  // A blank path and a space as delimiter are both refused with the same message.
  QVERIFY(!imp.VerificarColunas(QStringLiteral(" "), QStringLiteral(";")));
  QVERIFY(!imp.VerificarColunas(caminho, QStringLiteral(" ")));
  // A title row alone is not enough: the file needs at least two lines, and the blank one does not
  // count.
  QVERIFY(!imp.VerificarColunas(umaLinha, QStringLiteral(";")));
  QVERIFY(!imp.VerificarColunas(a_->pasta.filePath(QStringLiteral("falta.csv")), ";"));
  // There can be no preview before a successful VerificarColunas, and no save before a preview.
  QVERIFY(!imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("X"), {}));
  QVERIFY(!imp.gravaMarcadas(QStringLiteral("X")));
  QVERIFY(imp.VerificarColunas(caminho, QStringLiteral(";")));
  // The preview must be of the file last verified.
  QVERIFY(!imp.VisualizarDados(umaLinha, QStringLiteral(";"), QStringLiteral("X"), {}));
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("Família"),
                              selecao({{ListaColuna::Nome, {0}}})));
  // The group is required, and it must be the one the preview was built for.
  QVERIFY(!imp.gravaMarcadas(QStringLiteral("  ")));
  QVERIFY(!imp.gravaMarcadas(QStringLiteral("Trabalho")));  // the marks were for Família
  const QStringList textos = a_->mensagens.textos();
  QCOMPARE(textos.size(), 9);
  QCOMPARE(textos.at(0), QStringLiteral("Arquivo Inválido ou Delimitador não definido!"));
  QCOMPARE(textos.at(1), QStringLiteral("Arquivo Inválido ou Delimitador não definido!"));
  QVERIFY(textos.at(2).contains(QStringLiteral("ao menos duas linhas")));
  QVERIFY(textos.at(3).startsWith(QStringLiteral("Não foi possível ler o arquivo")));
  QCOMPARE(textos.at(4),
           QStringLiteral("Arquivo Inválido, Delimitador não definido ou Clique em Verificar "
                          "Colunas!"));
  QCOMPARE(textos.at(5), QStringLiteral("Não há dados para Salvar"));
  QCOMPARE(textos.at(6), textos.at(4));  // another file than the one read
  QCOMPARE(textos.at(7), QStringLiteral("Grupo é obrigatório"));
  QVERIFY(textos.at(8).startsWith(QStringLiteral("O grupo mudou")));
  QCOMPARE(quantos(QStringLiteral("Família")) + quantos(QStringLiteral("Trabalho")), 0);
}

void TstArquivosContatos::perguntaESucesso() {
  const QString caminho = arquivo(QStringLiteral("s.csv"), "Nome;Email\r\nAna;a@a\r\n");
  ImportacaoContatos imp(*a_->ctx);
  QVERIFY(imp.VerificarColunas(caminho, QStringLiteral(";")));
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("Família"),
                              selecao({{ListaColuna::Nome, {0}}, {ListaColuna::Email, {1}}})));
  // Gravar asks before saving, and the queued answer decides; Cancel saves nothing and returns
  // false.
  a_->mensagens.responde(RespostaMensagem::Cancelar);
  QVERIFY(!imp.Gravar(QStringLiteral("Família")));
  QCOMPARE(quantos(QStringLiteral("Família")), 0);
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Será salvo somente os contatos que estão marcados.\r\nDeseja realmente "
                          "incluir e substituir os registros já salvos?"));
  QCOMPARE(a_->mensagens.ultimo().botoes, BotoesMensagem::OkCancelar);
  // Cleared so the checks below see only this save's progress.
  a_->progresso.eventos.clear();
  a_->mensagens.responde(RespostaMensagem::Ok);
  // On Ok both rows are saved, the title line Nome among them. The preview is then built again, as
  // the loading events show.
  QVERIFY(imp.Gravar(QStringLiteral("Família")));
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Salvo com sucesso !"));
  QCOMPARE(a_->mensagens.ultimo().icone, IconeMensagem::Exclamacao);
  QCOMPARE(quantos(QStringLiteral("Família")), 2);
  // The preview again: the saved lines are now the same as stored.
  QCOMPARE(resumo(imp.linhas()), QStringLiteral("0 Ana, 0 Nome"));
  QVERIFY(a_->progresso.eventos.contains(QStringLiteral("inicia:Aguarde... Salvando Contatos")));
  QVERIFY(a_->progresso.eventos.contains(QStringLiteral("percentual:100% Salvando")));
  QVERIFY(a_->progresso.eventos.contains(QStringLiteral("inicia:Aguarde... Carregando Contatos")));
  QVERIFY(a_->progresso.eventos.contains(QStringLiteral("percentual:100% Importando")));
}

void TstArquivosContatos::arquivoExportado() {
  // Ana is protected. Bruno has the delimiter, line breaks, quotes and padded spaces. Carla,
  // inserted by hand, has only a group and a name.
  Contato c;
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("Ana");
  c.Email = QStringLiteral("segredo");
  c.SolicitaSenha = true;
  contato(c);
  c = Contato{};
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("Bruno D'Ávila");
  c.Endereco = QStringLiteral("Rua X; 10\r\nBairro\nCidade");
  c.Observacao = QStringLiteral("diz \"oi\"");
  c.Nota = Nota;
  c.DataNasc = 39156;
  c.TelCasa = QStringLiteral("  3333  ");
  contato(c);
  QVERIFY(
      a_->sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome) VALUES ('Família', 'Carla')"))
          .ok());

  ExportacaoContatos exp(*a_->ctx);
  const QStringList colunas = exp.ExibirColunas();
  // Every column of the table, in table order.
  QCOMPARE(colunas, (QStringList{"Grupo", "Nome", "TelCelFax", "Email", "Endereco", "Nota",
                                 "DataNasc", "TelCasa", "TelComercial", "TelFax", "TelOutros",
                                 "Observacao", "SolicitaSenha"}));
  const auto lista = exp.CarregarcboTituloPorString(QStringLiteral("Família"), false);
  // Without the login the protected contacts are left out, and the count of those left out is
  // returned.
  QCOMPARE(lista.protegidosOmitidos, 1);
  QCOMPARE(lista.contatos.size(), 2);
  QList<int> todas;
  for (int i = 0; i < colunas.size(); ++i) todas << i;
  const QString caminho = a_->pasta.filePath(QStringLiteral("exportado.txt"));
  int escritos = 0;
  // Writes a UTF-8 BOM, a title line that ends with the delimiter, then one CRLF-ended line per
  // contact.
  QVERIFY(exp.exporta(caminho, lista, todas, QStringLiteral(";"), &escritos));
  QCOMPARE(escritos, 2);
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QString titulo = colunas.join(QLatin1Char(';')) + QLatin1Char(';');
  // In Bruno's line the address's line breaks become spaces. A field holding the delimiter or a
  // quote is quoted, with inner quotes doubled, and the note is quoted for its semicolons. The
  // home phone is trimmed, and serial 39156 is written as 15/03/2007.
  const QString bruno = QStringLiteral("Família;Bruno D'Ávila;;;\"Rua X; 10 Bairro Cidade\";\"") +
                        Nota + QStringLiteral("\";15/03/2007;3333;;;;\"diz \"\"oi\"\"\";False");
  // No protection flag stored (as the import left it): "False", never empty.
  const QString carla = QStringLiteral("Família;Carla;;;;;;;;;;;False");
  QVERIFY(bytes.startsWith("\xef\xbb\xbf"));
  QCOMPARE(QString::fromUtf8(bytes.mid(3)), titulo + "\r\n" + bruno + "\r\n" + carla + "\r\n");

  // Some columns, another delimiter, the protected contact after its login.
  const auto comProtegido = exp.CarregarcboTituloPorString(QStringLiteral("Família"), true);
  QCOMPARE(comProtegido.protegidosOmitidos, 0);
  // Columns come out in table order whatever order they were given in: 12, 1, 5 gives Nome, Nota,
  // SolicitaSenha. There is no BOM, and the protected Ana reads True.
  QCOMPARE(ExportacaoContatos::linhasArquivo(comProtegido, {12, 1, 5}, QStringLiteral("||")),
           (QStringList{"Nome||Nota||SolicitaSenha||", "Ana||||True",
                        "Bruno D'Ávila||" + Nota + "||False", "Carla||||False"}));
}

void TstArquivosContatos::exportacaoRecusada() {
  Contato c;
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("Ana");
  contato(c);
  ExportacaoContatos exp(*a_->ctx);
  const auto lista = exp.CarregarcboTituloPorString(QStringLiteral("Família"), false);
  // An existing file that a refused export must leave alone.
  const QString caminho = arquivo(QStringLiteral("antigo.txt"), "não mexer");
  ZUQUtil util(a_->arquivos);
  // No column, then a quote or a space as delimiter: each is refused before any file dialog is
  // asked for.
  QVERIFY(!exp.Gravar(util, lista, {}, QStringLiteral(";")));
  QCOMPARE(a_->mensagens.textos(), QStringList{"Marque ao menos uma coluna para exportar."});
  QVERIFY(!exp.Gravar(util, lista, {1}, QStringLiteral("\"")));
  QVERIFY(!exp.Gravar(util, lista, {1}, QStringLiteral(" ")));
  QVERIFY(a_->arquivos.pedidos.isEmpty());  // refused before the dialog
  // A dialog that was cancelled, after an earlier one left a name behind.
  util.xFileName = caminho;
  // The unanswered dialog refuses with "Arquivo Inválido!" instead of writing to the name left in
  // xFileName.
  QVERIFY(!exp.Gravar(util, lista, {1}, QStringLiteral(";")));
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Arquivo Inválido!"));
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("não mexer"));
  f.close();
  a_->mensagens.limpa();
  a_->arquivos.responde(caminho);
  // When the dialog answers with the same path, the export overwrites the file: BOM, the title
  // "Nome;" and Ana.
  QVERIFY(exp.Gravar(util, lista, {1}, QStringLiteral(";")));
  QCOMPARE(a_->mensagens.textos(), QStringList{"Salvo com sucesso !"});
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("\xef\xbb\xbfNome;\r\nAna\r\n"));
}

void TstArquivosContatos::idaEVolta() {
  Contato c;
  // Values built to trip a delimited file: semicolons, quotes, pipes, a backslash, braces, a dash,
  // accented characters and the rich note.
  c.Grupo = QStringLiteral("Origem");
  c.Nome = QStringLiteral("Ana D'Ávila");
  c.TelCelFax = QStringLiteral("(11) 99999-0000; 98888-1111");
  c.TelCasa = QStringLiteral("3333-4444");
  c.TelComercial = QStringLiteral("5555 r. 12");
  c.TelFax = QStringLiteral("\"fax\" 6666");
  c.TelOutros = QStringLiteral("||; ^ \\ {}");
  c.Email = QStringLiteral("ana@dávila.com.br; ana2@x.org");
  c.Endereco = QStringLiteral("Rua das Flores; 10; apto \"2\" – Ação");
  c.Observacao = QStringLiteral("prima; \"Aninha\" – ligar às 18h");
  c.Nota = Nota;
  c.DataNasc = DiaSerial::deData(QDate(1975, 3, 15));
  contato(c);
  c = Contato{};
  c.Grupo = QStringLiteral("Origem");
  c.Nome = QStringLiteral("Bruno");
  c.Nota = QStringLiteral("nota simples; sem formato");
  contato(c);
  c = Contato{};
  // Carla is protected, so the export below must pass the login flag to include her.
  c.Grupo = QStringLiteral("Origem");
  c.Nome = QStringLiteral("Carla");
  c.Email = QStringLiteral("carla@segredo");
  c.Observacao = QStringLiteral("só com senha");
  c.SolicitaSenha = true;
  contato(c);

  // Every column out, the protected contact too (its login confirmed).
  ExportacaoContatos exp(*a_->ctx);
  // The file has the group at index 0 and the other columns after it in table order, which the
  // indexes chosen below follow.
  const auto lista = exp.CarregarcboTituloPorString(QStringLiteral("Origem"), true);
  QList<int> todas;
  for (int i = 0; i < lista.colunas.size(); ++i) todas << i;
  const QString caminho = a_->pasta.filePath(QStringLiteral("ida e volta.txt"));
  QVERIFY(exp.exporta(caminho, lista, todas, QStringLiteral(";")));

  // And back, every column to its list.
  ImportacaoContatos imp(*a_->ctx);
  QVERIFY(imp.VerificarColunas(caminho, QStringLiteral(";")));
  QCOMPARE(imp.colunas().size(), lista.colunas.size() + 1);  // the title line ends in ";"
  const auto escolha = selecao({{ListaColuna::Nome, {1}},
                                {ListaColuna::TelCelFax, {2}},
                                {ListaColuna::Email, {3}},
                                {ListaColuna::Endereco, {4}},
                                {ListaColuna::Nota, {5}},
                                {ListaColuna::DtNasc, {6}},
                                {ListaColuna::TelRes, {7}},
                                {ListaColuna::TelCom, {8}},
                                {ListaColuna::TelFax, {9}},
                                {ListaColuna::TelOutros, {10}},
                                {ListaColuna::Obs, {11}},
                                {ListaColuna::Protegido, {12}}});
  int escolhidas = 0;
  for (const auto& colunas : escolha) escolhidas += int(colunas.size());
  // The group is not chosen; the destination group comes from VisualizarDados.
  QCOMPARE(escolhidas, lista.colunas.size() - 1);  // all but the group
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("Destino"), escolha));
  // Keeps the title line from being saved, so exactly the 3 contacts are.
  imp.desmarcaPrimeiraLinha();
  int salvos = 0;
  QVERIFY(imp.gravaMarcadas(QStringLiteral("Destino"), &salvos));
  QCOMPARE(salvos, 3);
  QCOMPARE(quantos(QStringLiteral("Destino")), 3);
  // Every field, protection included, must come back equal, the rich note and the serial date too.
  for (const QString& nome :
       {QStringLiteral("Ana D'Ávila"), QStringLiteral("Bruno"), QStringLiteral("Carla")}) {
    const auto o = CadastroContato::leContato(*a_->ctx, QStringLiteral("Origem"), nome);
    const auto d = CadastroContato::leContato(*a_->ctx, QStringLiteral("Destino"), nome);
    QVERIFY(o && d);
    QCOMPARE(d->Nome, o->Nome);
    QCOMPARE(d->TelCelFax, o->TelCelFax);
    QCOMPARE(d->TelCasa, o->TelCasa);
    QCOMPARE(d->TelComercial, o->TelComercial);
    QCOMPARE(d->TelFax, o->TelFax);
    QCOMPARE(d->TelOutros, o->TelOutros);
    QCOMPARE(d->Email, o->Email);
    QCOMPARE(d->Endereco, o->Endereco);
    QCOMPARE(d->Observacao, o->Observacao);
    QCOMPARE(d->Nota, o->Nota);
    QCOMPARE(d->DataNasc, o->DataNasc);
    QCOMPARE(d->SolicitaSenha, o->SolicitaSenha);
  }
  // Read again over the group it came from: every contact is the same, and
  // the protected one is left alone.
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("Origem"), escolha));
  // Against Origem all three are equal and Carla is still out of reach; only the title line is
  // new.
  QCOMPARE(resumo(imp.linhas()), QStringLiteral("1 Nome, 0 Ana D'Ávila, 0 Bruno, 0 Carla!"));
}

void TstArquivosContatos::simNaoDoArquivo_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<int>("valor");  // -1: none
  // Case and surrounding spaces do not matter. True/False, Sim/Não and 1/0 are read; anything
  // else, -1 included, gives no value.
  QTest::newRow("True") << "True" << 1;
  QTest::newRow("false") << " false " << 0;
  QTest::newRow("Sim") << "Sim" << 1;
  QTest::newRow("NÃO") << "NÃO" << 0;
  QTest::newRow("1") << "1" << 1;
  QTest::newRow("0") << "0" << 0;
  QTest::newRow("vazio") << "" << -1;
  QTest::newRow("outro") << "talvez" << -1;
  QTest::newRow("-1") << "-1" << -1;
}

void TstArquivosContatos::simNaoDoArquivo() {
  QFETCH(QString, texto);
  QFETCH(int, valor);
  const auto lido = ImportacaoContatos::leSimNao(texto);
  // An empty result maps to -1, so one int column covers all three outcomes.
  QCOMPARE(lido ? int(*lido) : -1, valor);
}

// The protection a file gives: it may protect a contact, never unprotect
// one, and a contact protected after the preview is not written over.
void TstArquivosContatos::protecaoPeloArquivo() {
  // Stored contacts: Ana, protected; Bruno and Duda, with the remark vizinho; and Eva, with fica.
  // None of the last three is protected.
  Contato c;
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("Ana");
  c.Email = QStringLiteral("segredo@a");
  c.SolicitaSenha = true;
  contato(c);
  c = Contato{};
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("Bruno");
  c.Observacao = QStringLiteral("vizinho");
  contato(c);
  c.Nome = QStringLiteral("Duda");
  contato(c);
  c.Nome = QStringLiteral("Eva");
  c.Observacao = QStringLiteral("fica");
  contato(c);
  const QString caminho = arquivo(QStringLiteral("protecao.csv"),
                                  "Nome;Obs;Protegido\r\n"
                                  "Ana;aberta;Não\r\n"
                                  "Bruno;vizinho;Sim\r\n"
                                  "Carla;nova;True\r\n"
                                  "Duda;;0\r\n"
                                  "Eva;;talvez\r\n");
  ImportacaoContatos imp(*a_->ctx);
  QVERIFY(imp.VerificarColunas(caminho, QStringLiteral(";")));
  // Only name and protection are chosen, so remarks are not compared.
  QVERIFY(imp.VisualizarDados(caminho, QStringLiteral(";"), QStringLiteral("Família"),
                              selecao({{ListaColuna::Nome, {0}}, {ListaColuna::Protegido, {2}}})));
  const auto& l = imp.linhas();
  // Bruno would be protected: it differs, and the stored "Não" shows under
  // it. Duda is the same ("0" is "Não"); Eva's unreadable value changes
  // nothing. Ana stays out of reach.
  QCOMPARE(resumo(l), QStringLiteral("2 Bruno, 2 Bruno*!, 1 Carla, 1 Nome, 0 Ana!, 0 Duda, 0 Eva"));
  // The file line shows the file's value and the stored row the stored one. Eva's unreadable value
  // is shown as written.
  QCOMPARE(l.at(0).SolicitaSenha, QStringLiteral("Sim"));
  QCOMPARE(l.at(1).SolicitaSenha, QStringLiteral("Não"));
  QCOMPARE(l.at(1).Observacao, QStringLiteral(" *** IGUAL ***"));  // no column chosen
  QCOMPARE(l.at(6).SolicitaSenha, QStringLiteral("talvez"));
  // Bruno is marked to save, Carla stays marked as new, and the title line is unmarked.
  imp.marcaDiferentesParaSalvar();
  imp.desmarcaPrimeiraLinha();
  // Meanwhile Carla is saved, protected, in the book.
  c = Contato{};
  c.Grupo = QStringLiteral("Família");
  c.Nome = QStringLiteral("CARLA");
  c.Email = QStringLiteral("carla@segredo");
  c.SolicitaSenha = true;
  contato(c);
  int salvos = 0;
  // Carla is not written over the CARLA added after the preview, since a protected contact now has
  // that name, and the save still succeeds.
  QVERIFY(imp.gravaMarcadas(QStringLiteral("Família"), &salvos));
  QCOMPARE(salvos, 1);  // Bruno only
  const auto le = [&](const char* nome) {
    return *CadastroContato::leContato(*a_->ctx, QStringLiteral("Família"),
                                       QString::fromUtf8(nome));
  };
  QVERIFY(le("Ana").SolicitaSenha);
  QCOMPARE(le("Ana").Email, QStringLiteral("segredo@a"));
  QVERIFY(le("Bruno").SolicitaSenha);
  QCOMPARE(le("Bruno").Observacao, QStringLiteral("vizinho"));  // kept: no column
  QVERIFY(le("CARLA").SolicitaSenha);
  QCOMPARE(le("CARLA").Email, QStringLiteral("carla@segredo"));
  // Ana, Bruno, Duda, Eva and CARLA: there is no second Carla.
  QCOMPARE(quantos(QStringLiteral("Família")), 5);

  // The remark column and an unprotecting line: Eva's remark is replaced,
  // Duda's emptied, Bruno (now protected) is out of reach.
  const QString outro = arquivo(QStringLiteral("obs.csv"),
                                "Nome;Obs;Protegido\r\n"
                                "Bruno;outro;Não\r\n"
                                "Duda;;\r\n"
                                "Eva;nova obs;\r\n");
  // The same object verifies and previews another file, with the remark column now chosen.
  QVERIFY(imp.VerificarColunas(outro, QStringLiteral(";")));
  QVERIFY(imp.VisualizarDados(
      outro, QStringLiteral(";"), QStringLiteral("Família"),
      selecao({{ListaColuna::Nome, {0}}, {ListaColuna::Obs, {1}}, {ListaColuna::Protegido, {2}}})));
  // Duda and Eva differ in the remark. Bruno, protected by the last save, is out of reach despite
  // its "Não".
  QCOMPARE(resumo(imp.linhas()),
           QStringLiteral("2 Duda, 2 Duda*!, 2 Eva, 2 Eva*!, 1 Nome, 0 Bruno!"));
  QCOMPARE(imp.linhas().at(3).Observacao, QStringLiteral("fica"));
  imp.marcaDiferentesParaSalvar();
  imp.desmarcaPrimeiraLinha();
  // Eva's remark is replaced, and her empty flag leaves her unprotected. Duda's cell is chosen but
  // empty, so it clears the stored remark, unlike a column that is not chosen.
  QVERIFY(imp.gravaMarcadas(QStringLiteral("Família"), &salvos));
  QCOMPARE(salvos, 2);
  QCOMPARE(le("Eva").Observacao, QStringLiteral("nova obs"));
  QVERIFY(!le("Eva").SolicitaSenha);
  QCOMPARE(le("Duda").Observacao, QString());
  QVERIFY(le("Bruno").SolicitaSenha);
  QCOMPARE(le("Bruno").Observacao, QStringLiteral("vizinho"));
  QVERIFY(a_->mensagens.registros().isEmpty());
}

void TstArquivosContatos::campoEscritoReleIgual_data() {
  // Each row is a value that a simple split on the delimiter would not read back as one field.
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("delimitador");
  QTest::newRow("delimitador dentro") << "a;b"
                                      << ";";
  QTest::newRow("aspas") << "\"x\" y"
                         << ";";
  // The end of the value and the delimiter after it: "http:" + "::" + "x"
  // once read back as "http" and ":x".
  QTest::newRow("fim com o começo do delimitador") << "http:"
                                                   << "::";
  // "xab" then "aba" gives "xababa", where "aba" is first found at index 1, inside the value.
  QTest::newRow("fim que sobrepõe o delimitador") << "xab"
                                                  << "aba";
  // A leading space must survive when the space is itself the delimiter.
  QTest::newRow("espaço como delimitador") << " lado"
                                           << " ";
  // A value that needs no special handling, with a two-character delimiter.
  QTest::newRow("valor comum") << "Rua A, 10"
                               << "::";
}

void TstArquivosContatos::campoEscritoReleIgual() {
  QFETCH(QString, valor);
  QFETCH(QString, delimitador);
  // campo must quote a value, or leave it as it is, so that the value, the delimiter and "fim"
  // read back as one record of exactly those two fields.
  const QString linha = TextoDelimitado::campo(valor, delimitador) + delimitador +
                        TextoDelimitado::campo(QStringLiteral("fim"), delimitador);
  const auto lidos = TextoDelimitado::registros(linha, delimitador);
  QCOMPARE(lidos.size(), 1);
  QCOMPARE(lidos.first().campos, (QStringList{valor, QStringLiteral("fim")}));
}

QTEST_MAIN(TstArquivosContatos)
#include "tst_arquivoscontatos.moc"
