// The import window as a person uses it: the file chosen with the folder
// picture, its columns checked on the tabs (and found checked again the next
// time the same file is opened), the preview's marks and colours, a mark
// changed by typing, the save question answered both ways, and what the
// database holds afterwards.
#include "ContatosTeste.h"
#include "contacts/ui/frmCadContato.h"
#include "contacts/ui/frmExportaContato.h"
#include "kit/PlanilhaZuq.h"

#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>

using namespace zuq;
using namespace zuq::JanelaTeste;
using namespace zuq::ContatosTeste;

namespace {

// The file a person brings from another program: a title line, a contact
// already stored the same (Dora), one stored differently (Bruno), a
// protected one (Ana), a new one (Carla) and a line without a name.
const QByteArray Arquivo =
    "Nome;Rua;N\xc3\xbamero;Email;Cel;Nascimento;Casa\r\n"
    "Ana;Rua A;10;ana@outra;1111;;\r\n"
    "Bruno;Rua B;20;bruno@novo;2222;;3333\r\n"
    "Carla;Rua C;30;carla@x;;5/3/1990;\r\n"
    ";Rua sem nome;1;;;;\r\n"
    "Dora;Rua D;40;dora@x;4444;;\r\n";

// The grid's rows as "mark name|address|email|cel|birth|casa".
QStringList linhasGrade(const PlanilhaZuq& g) {
  QStringList r;
  for (int lin = 1; lin <= g.MaxRows(); ++lin)
    r << g.texto(1, lin) + QLatin1Char(' ') + g.texto(2, lin) + QLatin1Char('|') + g.texto(3, lin) +
             QLatin1Char('|') + g.texto(4, lin) + QLatin1Char('|') + g.texto(5, lin) +
             QLatin1Char('|') + g.texto(7, lin) + QLatin1Char('|') + g.texto(8, lin);
  return r;
}

int linhaDe(const PlanilhaZuq& g, const QString& nome) {
  for (int lin = 1; lin <= g.MaxRows(); ++lin)
    if (g.texto(2, lin) == nome) return lin;
  return -1;
}

}  // namespace

class TstFrmImportContato : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void previaMarcasCoresESalvar();
  void colunasDoArquivo_data();
  void colunasDoArquivo();
  void avisosSemArquivo();
  void janelasPeloMenu();

 private:
  // Chooses the file with the folder picture and reads its columns.
  void abreArquivo(frmImportContato& frm, const QString& caminho);
  std::unique_ptr<AmbienteTeste> a_;
  QString arquivo_;
};

void TstFrmImportContato::initTestCase() {
  a_ = std::make_unique<AmbienteTeste>();
  QVERIFY(a_->inicia());
  arquivo_ = a_->pasta.filePath(QStringLiteral("contatos do celular.txt"));
  QVERIFY(escreveArquivo(arquivo_, Arquivo));
}

void TstFrmImportContato::init() {
  QVERIFY(preparaAgenda(*a_));
  QVERIFY(a_->sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Email, Endereco, "
                                 "TelCelFax, TelCasa, DataNasc) VALUES ('Família', 'Dora', "
                                 "'dora@x', 'Rua D 40', '4444', '', 0)"))
              .ok());
  QVERIFY(
      a_->sql(QStringLiteral("UPDATE tbCadAgenda SET TelCasa = '9999' WHERE Nome = 'Bruno'")).ok());
  a_->mensagens.limpa();
}

void TstFrmImportContato::cleanup() {
  fechaAvisos();
  QCOMPARE(a_->mensagens.respostasPendentes(), 0);
}

void TstFrmImportContato::abreArquivo(frmImportContato& frm, const QString& caminho) {
  a_->arquivos.responde(caminho);
  clica(frm.Image1);
  QCOMPARE(frm.txtPathFile->text(), caminho);
  clica(frm.cmdDefColuna);
}

void TstFrmImportContato::previaMarcasCoresESalvar() {
  PrincipalTeste principal(*a_->ctx);
  auto frm = std::make_unique<frmImportContato>(*a_->ctx, &principal);
  QVERIFY(abre(*frm));
  QCOMPARE(frm->windowTitle(), QStringLiteral("Importa Contatos"));
  QCOMPARE(frm->txtDelimitador->text(), QStringLiteral(";"));
  QCOMPARE(frm->cboGrupo->currentText(), QStringLiteral("Família"));
  QCOMPARE(frm->tabColunas->count(), 12);
  QCOMPARE(frm->tabColunas->tabText(9), QStringLiteral("Nascimento"));
  QCOMPARE(frm->tabColunas->tabText(10), QStringLiteral("Observação"));
  QCOMPARE(frm->tabColunas->tabText(11), QStringLiteral("Protegido"));
  QCOMPARE(frm->lstProtegido->objectName(), QStringLiteral("lstProtegido"));
  QCOMPARE(frm->SprContatos->texto(13, 0), QStringLiteral("Protegido"));
  QCOMPARE(frm->SprContatos->MaxRows(), 0);

  abreArquivo(*frm, arquivo_);
  for (ListaColuna l : {ListaColuna::Nome, ListaColuna::TelOutros, ListaColuna::DtNasc}) {
    QCOMPARE(frm->lista(l)->count(), 7);
    QCOMPARE(frm->lista(l)->item(2)->text(), QStringLiteral("Número"));
    QVERIFY(frm->lista(l)->marcados().isEmpty());
  }
  QCOMPARE(frm->lstTelRes->objectName(), QStringLiteral("lstTelRes"));

  // Street and number make the address; the phones and the birth date too.
  marcaColuna(*frm, ListaColuna::Nome, 0);
  marcaColuna(*frm, ListaColuna::Endereco, 1);
  marcaColuna(*frm, ListaColuna::Endereco, 2);
  marcaColuna(*frm, ListaColuna::Email, 3);
  marcaColuna(*frm, ListaColuna::TelCelFax, 4);
  marcaColuna(*frm, ListaColuna::DtNasc, 5);
  marcaColuna(*frm, ListaColuna::TelRes, 6);
  QCOMPARE(frm->lstEndereco->marcados(), (QList<int>{1, 2}));
  clica(frm->cmdVisualizarDados);
  QVERIFY(a_->progresso.eventos.contains(QStringLiteral("inicia:Aguarde... Carregando Contatos")));

  // Differing first with the stored one below it, then the new, then the
  // same; the protected and the nameless never to be saved.
  QCOMPARE(linhasGrade(*frm->SprContatos), (QStringList{
                                               "2 Bruno|Rua B 20|bruno@novo|2222||3333",
                                               "2 Bruno*||bruno@familia||14/12/1980|9999",
                                               "1 Carla|Rua C 30|carla@x||05/03/1990|",
                                               "1 Nome|Rua Número|Email|Cel|Nascimento|Casa",
                                               "0 |Rua sem nome 1||||",
                                               "0 Ana|Rua A 10|ana@outra|1111||",
                                               "0 Dora|Rua D 40|dora@x|4444||",
                                           }));
  PlanilhaZuq& g = *frm->SprContatos;
  // No column brings the note: it counts as the same.
  QCOMPARE(g.texto(6, 2), QStringLiteral(" *** IGUAL ***"));
  QCOMPARE(g.corFundo(3, 1), QColor(255, 255, 230));
  QCOMPARE(g.corFundo(3, 2), QColor(255, 50, 50));
  QCOMPARE(g.corFundo(3, 3), QColor(Qt::white));
  QCOMPARE(g.corFundo(3, 7), QColor(240, 255, 240));
  QCOMPARE(g.corTexto(3, 6), QColor(128, 128, 128));
  QCOMPARE(g.dica(4, 6), QStringLiteral("Contato protegido por senha: não será importado."));
  QCOMPARE(g.dica(2, 5), QStringLiteral("Linha sem nome: não será importada."));
  gravaPng(*frm, QStringLiteral("frmImportContato"));

  // The title line is unmarked by typing 0; the stored contact's row and
  // the protected one take nothing.
  digitaCelula(g, 1, linhaDe(g, "Nome"), QStringLiteral("0"));
  QCOMPARE(g.texto(1, linhaDe(g, "Nome")), QStringLiteral("0"));
  digitaCelula(g, 1, 2, QStringLiteral("1"));
  digitaCelula(g, 1, linhaDe(g, "Ana"), QStringLiteral("1"));
  QCOMPARE(g.texto(1, 2), QStringLiteral("2"));
  QCOMPARE(g.texto(1, linhaDe(g, "Ana")), QStringLiteral("0"));
  QCOMPARE(frm->importacao().linhas().at(1).Marca, 2);

  // Cancel saves nothing.
  a_->mensagens.responde(RespostaMensagem::Cancelar);
  clica(frm->cmdImportarDados);
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Será salvo somente os contatos que estão marcados.\r\nDeseja realmente "
                          "incluir e substituir os registros já salvos?"));
  QCOMPARE(a_->mensagens.ultimo().botoes, BotoesMensagem::OkCancelar);
  QCOMPARE(valor(*a_, "Família", "Carla", "Email"), QStringLiteral("<nenhum>"));

  // OK saves the lines marked 1, and the preview shows them the same.
  a_->mensagens.responde(RespostaMensagem::Ok);
  clica(frm->cmdImportarDados);
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Salvo com sucesso !"));
  QCOMPARE(valor(*a_, "Família", "Carla", "Endereco"), QStringLiteral("Rua C 30"));
  QCOMPARE(valor(*a_, "Família", "Carla", "DataNasc").toInt(), dia(5, 3, 1990));
  QCOMPARE(valor(*a_, "Família", "Nome", "Email"), QStringLiteral("<nenhum>"));
  QCOMPARE(valor(*a_, "Família", "Bruno", "Email"), QStringLiteral("bruno@familia"));
  QCOMPARE(valor(*a_, "Família", "Ana", "Email"), QStringLiteral("ana@familia"));
  QCOMPARE(quantos(*a_), 5);
  QCOMPARE(g.texto(1, linhaDe(g, "Carla")), QStringLiteral("0"));
  QCOMPARE(g.corFundo(3, linhaDe(g, "Carla")), QColor(240, 255, 240));

  // Bruno marked 1 is written over: the chosen fields change, his note and
  // birth date (no column brings them) stay.
  digitaCelula(g, 1, linhaDe(g, "Bruno"), QStringLiteral("1"));
  a_->mensagens.responde(RespostaMensagem::Ok);
  clica(frm->cmdImportarDados);
  QCOMPARE(valor(*a_, "Família", "Bruno", "Email"), QStringLiteral("bruno@novo"));
  QCOMPARE(valor(*a_, "Família", "Bruno", "Endereco"), QStringLiteral("Rua B 20"));
  QCOMPARE(valor(*a_, "Família", "Bruno", "TelCasa"), QStringLiteral("3333"));
  QCOMPARE(valor(*a_, "Família", "Bruno", "Nota"), NotaRtfExemplo);
  QCOMPARE(valor(*a_, "Família", "Bruno", "DataNasc").toInt(), dia(14, 12, 1980));
  QCOMPARE(linhaDe(g, "Bruno*"), -1);

  // The next time this file is opened, its columns come checked.
  QVERIFY(frm->close());
  frm = std::make_unique<frmImportContato>(*a_->ctx, &principal);
  QVERIFY(abre(*frm));
  abreArquivo(*frm, arquivo_);
  QCOMPARE(frm->lstNome->marcados(), (QList<int>{0}));
  QCOMPARE(frm->lstEndereco->marcados(), (QList<int>{1, 2}));
  QCOMPARE(frm->lstEmail->marcados(), (QList<int>{3}));
  QCOMPARE(frm->lstTelCelFax->marcados(), (QList<int>{4}));
  QCOMPARE(frm->lstDtNasc->marcados(), (QList<int>{5}));
  QCOMPARE(frm->lstTelRes->marcados(), (QList<int>{6}));
  QVERIFY(frm->lstNota->marcados().isEmpty());
  QVERIFY(frm->lstTelCom->marcados().isEmpty());
}

// What other programs write: the lists show the first line's fields.
void TstFrmImportContato::colunasDoArquivo_data() {
  QTest::addColumn<QByteArray>("conteudo");
  QTest::addColumn<QString>("delimitador");
  QTest::addColumn<QStringList>("colunas");
  QTest::newRow("utf-8 com marca") << QByteArray("\xef\xbb\xbfNome;Endere\xc3\xa7o\r\nAna;Rua\r\n")
                                   << ";" << QStringList{"Nome", "Endereço"};
  QTest::newRow("windows-1252, delimitador de dois")
      << QByteArray("Nome||Endere\xe7o||Observa\xe7\xe3o\nAna||Rua||x\n") << "||"
      << QStringList{"Nome", "Endereço", "Observação"};
  QTest::newRow("aspas") << QByteArray("\"Silva; Ana\";\"Rua \"\"A\"\"\"\r\nB;C\r\n") << ";"
                         << QStringList{"Silva; Ana", "Rua \"A\""};
}

void TstFrmImportContato::colunasDoArquivo() {
  QFETCH(QByteArray, conteudo);
  QFETCH(QString, delimitador);
  QFETCH(QStringList, colunas);
  const QString caminho = a_->pasta.filePath(QStringLiteral("outro.txt"));
  QVERIFY(escreveArquivo(caminho, conteudo));
  frmImportContato frm(*a_->ctx, nullptr);
  QVERIFY(abre(frm));
  digita(frm.txtDelimitador, delimitador);
  abreArquivo(frm, caminho);
  QStringList lidas;
  for (int i = 0; i < frm.lstEmail->count(); ++i) lidas << frm.lstEmail->item(i)->text();
  QCOMPARE(lidas, colunas);
}

void TstFrmImportContato::avisosSemArquivo() {
  frmImportContato frm(*a_->ctx, nullptr);
  QVERIFY(abre(frm));
  clica(frm.cmdDefColuna);
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Arquivo Inválido ou Delimitador não definido!"));
  clica(frm.cmdVisualizarDados);
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Arquivo Inválido, Delimitador não definido ou Clique em Verificar "
                          "Colunas!"));
  // The dialog cancelled leaves the file box as it was.
  clica(frm.Image1);
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Arquivo Inválido!"));
  QVERIFY(frm.txtPathFile->text().isEmpty());
  clica(frm.cmdImportarDados);
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Não há dados para Salvar"));
}

// The menu rows name these windows, and the program has them.
void TstFrmImportContato::janelasPeloMenu() {
  PrincipalTeste principal(*a_->ctx);
  const auto objeto = [&](const QString& menu) {
    auto r =
        a_->sql(QStringLiteral("SELECT Objeto FROM systbNivelMenu WHERE Nome_Menu = ?"), {menu});
    return r.rs && !r.rs->Fim() ? r.rs->campo(0).toString() : QString();
  };
  QVERIFY(qobject_cast<frmCadContato*>(
      principal.janelas.abreJanela(objeto(QStringLiteral("mnu1100Agenda")))));
  QVERIFY(qobject_cast<frmImportContato*>(
      principal.janelas.abreJanela(objeto(QStringLiteral("mnuMovImportarContatos")))));
  QVERIFY(principal.janelas.registro().fabrica(QStringLiteral("frmExportaContato")));
  principal.janelas.destroiTodas();
}

QTEST_MAIN(TstFrmImportContato)
#include "tst_frmimportcontato.moc"
