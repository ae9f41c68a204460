// The menu functions of statements and maintenance as a person meets them,
// with the scripted file dialogs and messages: the OFX import with its wait
// captions and its refusals, the backup cancelled, refused and written, the
// compaction, and the restore (cancelled, declined, refused, done).
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "data/TransacaoGuarda.h"
#include "kit/sysfrmAguarde.h"
#include "statements/CopiaSeguranca.h"
#include "statements/ui/sysfrmSpreadDinamica.h"
#include "util/UsuarioSistema.h"
#include "util/ZipExtractionClass.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

QString dadosOfx(const QString& nome) { return QStringLiteral(ZUQ_TEST_DATA "/ofx/") + nome; }

int conta(AmbienteTeste& a, const QString& sql) {
  auto rs = a.ctx->consulta(sql);
  return rs ? rs->campo(0).toInt() : -1;
}

QStringList entradasZip(const QString& caminho) {
  ZipExtractionClass zip;
  QStringList r;
  if (!zip.OpenZip(caminho)) return r;
  for (const auto& e : zip.entradas()) r << e.nome;
  return r;
}

// The program's wait window, noting as it opens and as it closes whether it
// is the application's modal window and whether the month's archive of the
// compaction exists yet.
class AguardeObservado : public sysfrmAguarde {
 public:
  explicit AguardeObservado(QString arquivo) : arquivo_(std::move(arquivo)) {}
  void inicia(const QString& legenda) override {
    sysfrmAguarde::inicia(legenda);
    notas << nota(QStringLiteral("inicia"));
  }
  void termina() override {
    notas << nota(QStringLiteral("termina"));
    sysfrmAguarde::termina();
  }
  QStringList notas;

 private:
  QString nota(const QString& quando) const {
    const bool modal = isVisible() && windowModality() == Qt::ApplicationModal &&
                       QApplication::activeModalWidget() == this;
    return quando + (modal ? QStringLiteral(" modal") : QStringLiteral(" não modal")) +
           (QFileInfo::exists(arquivo_) ? QStringLiteral(", com cópia")
                                        : QStringLiteral(", sem cópia"));
  }
  QString arquivo_;
};

}  // namespace

class TstFuncoesMenuExtratos : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { preparaEstilo(); }
  void importaOfx();
  void importaRecusado_data();
  void importaRecusado();
  void backup_data();
  void backup();
  void compactacao();
  void compactacaoComJanelaModal();
  void restauracao();
};

// A bank file through the menu function: the open dialog, the two wait
// captions, every transaction written, the summary.
void TstFuncoesMenuExtratos::importaOfx() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  PrincipalJanelaTeste p(*a.ctx);
  a.progresso.eventos.clear();
  const QString arquivo = dadosOfx(QStringLiteral("itau-checknum-date.ofx"));
  QFile f(arquivo);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const int lancamentos = int(f.readAll().count("<STMTTRN>"));
  QVERIFY(lancamentos > 10);
  a.arquivos.responde(arquivo);
  QVERIFY(p.executaFuncao(QStringLiteral("ImportaGravaExtratoCC_ofx"), *a.ctx));
  QCOMPARE(a.arquivos.pedidos,
           QStringList{QStringLiteral("abrir|Importa Extrato|") +
                       QCoreApplication::applicationDirPath() + QStringLiteral("|*.ofx")});
  QVERIFY(a.progresso.eventos.contains(QStringLiteral("inicia:Aguarde... Importando Extrato")));
  QVERIFY(a.progresso.eventos.contains(QStringLiteral("inicia:Aguarde... Gravando Extrato")));
  QCOMPARE(a.progresso.eventos.last(), QStringLiteral("termina"));
  QCOMPARE(conta(a, QStringLiteral("SELECT Count(*) FROM tbExtratoCC")), lancamentos);
  QCOMPARE(a.mensagens.registros().size(), 1);
  QCOMPARE(a.mensagens.ultimo().texto,
           QStringLiteral("Extrato importado com sucesso !\nLançamentos lidos: %1 (novos: %1, já "
                          "existentes: 0)")
               .arg(lancamentos));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Exclamacao);

  // The same file again leaves the same rows.
  a.arquivos.responde(arquivo);
  QVERIFY(p.executaFuncao(QStringLiteral("ImportaGravaExtratoCC_ofx"), *a.ctx));
  QCOMPARE(conta(a, QStringLiteral("SELECT Count(*) FROM tbExtratoCC")), lancamentos);
  QCOMPARE(a.mensagens.registros().size(), 2);
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Exclamacao);
}

void TstFuncoesMenuExtratos::importaRecusado_data() {
  QTest::addColumn<QString>("arquivo");
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("cancelado") << QString() << "Arquivo Inválido!";
  QTest::newRow("inexistente") << dadosOfx(QStringLiteral("nao-existe.ofx")) << "Arquivo Inválido!";
  // Its range, its transaction and its balance are counted.
  QTest::newRow("OFX 2 em XML") << dadosOfx(QStringLiteral("suncorp-ofx200-xml.ofx"))
                                << "Arquivo não é compatível !\nDeverá importar arquivo com "
                                   "extensão .OFX (Money 2000)\n\nVersão: \nTotal de linhas: 3\n";
}

// Nothing is written, and the person is told why with the critical icon.
void TstFuncoesMenuExtratos::importaRecusado() {
  QFETCH(QString, arquivo);
  QFETCH(QString, mensagem);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  PrincipalJanelaTeste p(*a.ctx);
  a.sql(
      QStringLiteral("Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,"
                     "SaldoExtrato) VALUES (1,2,46000,1,'1.00','','antes','0.00')"));
  a.arquivos.responde(arquivo);
  QVERIFY(p.executaFuncao(QStringLiteral("ImportaGravaExtratoCC_ofx"), *a.ctx));
  QCOMPARE(a.mensagens.registros().size(), 1);
  QVERIFY2(a.mensagens.ultimo().texto.startsWith(mensagem), qPrintable(a.mensagens.ultimo().texto));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(conta(a, QStringLiteral("SELECT Count(*) FROM tbExtratoCC")), 1);
}

void TstFuncoesMenuExtratos::backup_data() {
  QTest::addColumn<QString>("resposta");  // what the person does in the dialog
  QTest::addColumn<QString>("mensagem");
  QTest::addColumn<int>("icone");
  QTest::newRow("cancelado") << "cancela"
                             << "Arquivo Inválido!" << int(IconeMensagem::Critico);
  QTest::newRow("nome proposto") << "proposto"
                                 << "OK !!  Arquivo criado com sucesso !\n"
                                 << int(IconeMensagem::Nenhum);
  QTest::newRow("o próprio banco") << "banco"
                                   << "Não foi possível gravar " << int(IconeMensagem::Critico);
}

void TstFuncoesMenuExtratos::backup() {
  QFETCH(QString, resposta);
  QFETCH(QString, mensagem);
  QFETCH(int, icone);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  PrincipalJanelaTeste p(*a.ctx);
  const QString proposto =
      QDir(a.pastaDados()).filePath(QStringLiteral("Divavod Eruroder-20261213100000.zip"));
  if (resposta == QLatin1String("proposto")) a.arquivos.responde(proposto);
  if (resposta == QLatin1String("banco")) a.arquivos.responde(a.arquivoBanco());
  const QByteArray antes = [&] {
    QFile f(a.arquivoBanco());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  QVERIFY(p.executaFuncao(QStringLiteral("BackUPDB"), *a.ctx));
  QCOMPARE(a.arquivos.pedidos, QStringList{QStringLiteral("salvar|Backup|") + proposto +
                                           QStringLiteral("|Arquivo zip (*.zip)")});
  QCOMPARE(a.mensagens.registros().size(), 1);
  QVERIFY2(a.mensagens.ultimo().texto.startsWith(mensagem), qPrintable(a.mensagens.ultimo().texto));
  QCOMPARE(int(a.mensagens.ultimo().icone), icone);
  if (resposta == QLatin1String("proposto")) {
    QCOMPARE(a.mensagens.ultimo().texto, mensagem + QDir::toNativeSeparators(proposto));
    QCOMPARE(entradasZip(proposto), QStringList{QStringLiteral("SistemaZUQ.mdb")});
  } else {
    QVERIFY(!QFileInfo::exists(proposto));
  }
  // The database itself is never touched, and stays open.
  QFile f(a.arquivoBanco());
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), antes);
  QCOMPARE(conta(a, QStringLiteral("SELECT Count(*) FROM systbUsuario")), 1);
}

// The compaction keeps the data, writes the month's archive and shows the
// wait window meanwhile; refused while a save is under way; a step the
// gateway refuses is told by the gateway.
void TstFuncoesMenuExtratos::compactacao() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  PrincipalJanelaTeste p(*a.ctx);
  a.sql(QStringLiteral("Insert INTO tbCategoriaDesp VALUES(50,'Compactada',1)"));
  a.progresso.eventos.clear();
  QVERIFY(p.executaFuncao(QStringLiteral("CompactarDataBase_MDB"), *a.ctx));
  QCOMPARE(a.progresso.eventos,
           (QStringList{QStringLiteral("inicia:Aguarde... Compactando Banco de Dados"),
                        QStringLiteral("termina")}));
  QCOMPARE(a.mensagens.registros().size(), 1);
  QCOMPARE(a.mensagens.ultimo().texto, QStringLiteral("Banco de Dados compactado com sucesso!!"));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Informacao);
  QVERIFY(QFileInfo::exists(
      QDir(a.pastaDados()).filePath(QStringLiteral("Divavod Eruroder-mdb-202612.zip"))));
  QCOMPARE(conta(a, QStringLiteral("SELECT Count(*) FROM tbCategoriaDesp WHERE CodCategoria = 50")),
           1);

  // A save in progress: nothing is closed or rewritten.
  a.mensagens.limpa();
  TransacaoGuarda gravacao(*a.ctx);
  QVERIFY(p.executaFuncao(QStringLiteral("CompactarDataBase_MDB"), *a.ctx));
  QCOMPARE(a.mensagens.ultimo().texto,
           QStringLiteral("Divavod Eruroder [CompactarDataBase_MDB]\nO banco de dados não foi "
                          "compactado: há uma gravação em andamento; tente novamente."));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(a.ctx->cnConexao && a.ctx->cnConexao->emTransacao());
  gravacao.desfaz();

  // The month's archive cannot be written: the gateway tells it with its own
  // message, once, and the database is neither rewritten nor left closed.
  a.mensagens.limpa();
  const QString arquivo =
      QDir(a.pastaDados()).filePath(QStringLiteral("Divavod Eruroder-mdb-202612.zip"));
  QVERIFY(QFile::remove(arquivo));
  QVERIFY(QDir().mkpath(arquivo));
  QVERIFY(p.executaFuncao(QStringLiteral("CompactarDataBase_MDB"), *a.ctx));
  QCOMPARE(a.mensagens.registros().size(), 1);
  // The message names the archive and then says why it could not be written.
  const QString esperado =
      QStringLiteral("Divavod Eruroder [ZUQDllDA.ExecutaOperacaoADO]\n3003Não foi possível "
                     "criar a cópia compactada ") +
      arquivo + QStringLiteral(": ");
  QVERIFY2(a.mensagens.ultimo().texto.startsWith(esperado), qPrintable(a.mensagens.ultimo().texto));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(conta(a, QStringLiteral("SELECT Count(*) FROM tbCategoriaDesp WHERE CodCategoria = 50")),
           1);
}

// While the connection is closed the wait window is the application's modal
// window, so no other window can reach the database: it is up before the
// month's archive is written and until the database is open again.
void TstFuncoesMenuExtratos::compactacaoComJanelaModal() {
  AmbienteTeste a;
  const QString arquivo =
      QDir(a.pastaDados()).filePath(QStringLiteral("Divavod Eruroder-mdb-202612.zip"));
  AguardeObservado aguarde(arquivo);
  Servicos servicos = a.ctx->servicos();
  servicos.progresso = &aguarde;
  a.ctx->configuracoes().sync();
  a.ctx = std::make_unique<ContextoSistema>(
      servicos, ContextoSistema::criaConfiguracoes(a.pasta.filePath(QStringLiteral("config.ini"))));
  QVERIFY(a.inicia());
  PrincipalJanelaTeste p(*a.ctx);
  aguarde.notas.clear();
  QVERIFY(p.executaFuncao(QStringLiteral("CompactarDataBase_MDB"), *a.ctx));
  QCOMPARE(aguarde.notas, (QStringList{QStringLiteral("inicia modal, sem cópia"),
                                       QStringLiteral("termina modal, com cópia")}));
  QVERIFY(!aguarde.isVisible());
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(a.mensagens.textos(),
           QStringList{QStringLiteral("Banco de Dados compactado com sucesso!!")});
  QVERIFY(a.ctx->cnConexao && a.ctx->cnConexao->aberta());
}

// The "Restore" row: the archive, the question, every other window closed,
// the database replaced and the user logged out.
void TstFuncoesMenuExtratos::restauracao() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto& ctx = *a.ctx;
  PrincipalJanelaTeste p(ctx);
  a.sql(QStringLiteral("Insert INTO tbCategoriaDesp VALUES(50,'Antes',1)"));
  const QString zip = a.pasta.filePath(QStringLiteral("copia.zip"));
  QVERIFY(zuq::BackUPDB(ctx, zip).ok);
  a.sql(QStringLiteral("Insert INTO tbCategoriaDesp VALUES(51,'Depois',1)"));
  const QString naoZip = a.pasta.filePath(QStringLiteral("nao.zip"));
  {
    QFile f(naoZip);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("isto não é um arquivo zip");
  }
  const auto depoisFica = [&] {
    return conta(a, QStringLiteral("SELECT Count(*) FROM tbCategoriaDesp WHERE CodCategoria "
                                   "IN (50, 51)")) == 2;
  };
  QVERIFY(p.abreJanela(QStringLiteral("sysfrmSpreadDinamica")));
  QPointer<QWidget> folha = p.janelas.janelaAberta(QStringLiteral("sysfrmSpreadDinamica"));
  QVERIFY(folha);

  // Cancelled, declined, refused: nothing changes, the sheet stays open.
  QVERIFY(p.executaFuncao(QStringLiteral("RestauraDB"), ctx));
  QCOMPARE(a.mensagens.textos(), QStringList{QStringLiteral("Arquivo Inválido!")});
  a.mensagens.limpa();
  a.arquivos.responde(zip);
  a.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(p.executaFuncao(QStringLiteral("RestauraDB"), ctx));
  QCOMPARE(a.mensagens.registros().size(), 1);
  QCOMPARE(a.mensagens.ultimo().botoes, BotoesMensagem::SimNao);
  QVERIFY(a.mensagens.ultimo().texto.contains(QDir::toNativeSeparators(zip)));
  a.mensagens.limpa();
  a.arquivos.responde(naoZip);
  a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(p.executaFuncao(QStringLiteral("RestauraDB"), ctx));
  QCOMPARE(a.mensagens.registros().size(), 2);
  QVERIFY2(a.mensagens.ultimo().texto.startsWith(
               QStringLiteral("O banco de dados não foi restaurado: ")),
           qPrintable(a.mensagens.ultimo().texto));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(depoisFica());
  QCOMPARE(p.menusRecarregados, 0);

  // Restored: the sheet closed first, the data of the archive, the previous
  // file kept, the menu rebuilt and nobody logged in.
  ctx.iCodUsuario = 1;
  ctx.iNivelUsuario = 1;
  a.mensagens.limpa();
  a.progresso.eventos.clear();
  a.arquivos.responde(zip);
  a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(p.executaFuncao(QStringLiteral("RestauraDB"), ctx));
  QTRY_VERIFY(!folha);
  QCOMPARE(a.mensagens.registros().size(), 2);
  const QString anterior =
      QDir(a.pastaDados()).filePath(QStringLiteral("SistemaZUQ-anterior-20261213100000.mdb"));
  QCOMPARE(a.mensagens.ultimo().texto,
           QStringLiteral("Banco de dados restaurado com sucesso !\nO banco de dados anterior foi "
                          "guardado em ") +
               QDir::toNativeSeparators(anterior));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Exclamacao);
  QCOMPARE(a.progresso.eventos.first(),
           QStringLiteral("inicia:Aguarde... Restaurando Banco de Dados"));
  QCOMPARE(a.progresso.eventos.last(), QStringLiteral("termina"));
  QVERIFY(QFileInfo::exists(anterior));
  QCOMPARE(conta(a, QStringLiteral("SELECT Count(*) FROM tbCategoriaDesp WHERE CodCategoria = 50")),
           1);
  QCOMPARE(conta(a, QStringLiteral("SELECT Count(*) FROM tbCategoriaDesp WHERE CodCategoria = 51")),
           0);
  QCOMPARE(p.menusRecarregados, 1);
  QCOMPARE(ctx.iCodUsuario, qint16(0));
  QCOMPARE(ctx.iNivelUsuario, qint16(999));
  QCOMPARE(p.status, zuqUserName().toUpper());
}

QTEST_MAIN(TstFuncoesMenuExtratos)
#include "tst_funcoesmenuextratos.moc"
