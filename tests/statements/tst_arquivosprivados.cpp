// What the program writes with the household's data is its owner's only,
// whatever the file-creation mask says: the data folder, the database (new,
// compacted, restored, and the copy kept before a restore), zip copies and
// backups (also over an older archive readable by all), receipt archives,
// the XML export and the copy of the rows an import replaces, and what is
// taken out of an archive. No secret (the database password, a user's
// password) reaches the settings file, a message or the log.
#include "AmbienteTeste.h"
#include "access/AlteracaoSenha.h"
#include "access/CadastroUsuario.h"
#include "access/Login.h"
#include "backup/XmlImpExp.h"
#include "data/Conexao.h"
#include "expenses/ComprovanteDespesa.h"
#include "expenses/LinhaDespesa.h"
#include "statements/CompactacaoBanco.h"
#include "statements/CopiaSeguranca.h"
#include "util/ArquivoPrivado.h"
#include "util/Compactacao.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace zuq;

namespace {

// Every group and other bit; if any one of them is set, someone besides the owner may open the
// file.
constexpr auto OutrosPodem = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                             QFileDevice::WriteOther | QFileDevice::ExeOther;
// Owner read and write, with read for group and others: what a plain new file gets under a 022
// mask.
constexpr auto TodosLeem = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther;  // 0644

// "" when only the owner may open the file; otherwise what is wrong.
QString soDono(const QString& caminho) {
  // Checked first because QFile::permissions gives 0 for a missing path, which would otherwise
  // pass.
  if (!QFileInfo::exists(caminho)) return QStringLiteral("não existe: ") + caminho;
  if (QFile::permissions(caminho) & OutrosPodem)
    return QStringLiteral("outros podem abrir: %1 (%2)")
        .arg(caminho)
        .arg(int(QFile::permissions(caminho)), 0, 16);
  return QString();
}

// Succeeds only if the open, the full write and the permission change all work; && skips the later
// steps once one fails. The default "antigo" lets a caller prove the file was overwritten.
bool criaLegivel(const QString& caminho, const QByteArray& conteudo = "antigo") {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() &&
         f.setPermissions(TodosLeem);
}

// An unreadable or missing file gives an empty array, so it compares like an empty file.
QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Filled by guardaRegistro while it is the installed message handler; it has to be global because
// the handler is a plain function with no context.
QStringList registro;  // what the program wrote to the log

// Keeps the text of every message whatever its type, so the log can later be searched for secrets.
void guardaRegistro(QtMsgType, const QMessageLogContext&, const QString& texto) {
  registro << texto;
}

// One value per kind of writer that escritores checks; each one is a row in escritores_data.
enum class Escritor {
  Compactacao,
  Backup,
  Restauracao,
  XmlExportado,
  XmlAntesDaImportacao,
  Comprovante,
  ComprovantesDoMes,
  ComprovanteImagem,
  Extracao
};

}  // namespace

// Needed so that QTest::addColumn<Escritor> and QFETCH can carry the enum as test data.
Q_DECLARE_METATYPE(Escritor)

class TstArquivosPrivados : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void pastaEBancoNovos();
  void pastaEBancoAntigosLegiveis();
  void escritores_data();
  void escritores();
  void senhaDoBancoSaiDaConfiguracao();
  void arquivoDaSenha_data();
  void arquivoDaSenha();
  void segredosForaDaConfiguracaoMensagensERegistro();

 private:
  // The process mask before initTestCase, restored by cleanupTestCase.
  mode_t mascaraAnterior_ = 0;
};

// umask returns the old mask. With 022, a plain new file becomes 0644 and a folder 0755, so a
// writer passes only if it narrows the permissions itself.
void TstArquivosPrivados::initTestCase() {
  // The usual mask: a file made without care is readable by all.
  mascaraAnterior_ = ::umask(022);
}

// Restores the earlier mask so code that runs after these tests is not affected.
void TstArquivosPrivados::cleanupTestCase() { ::umask(mascaraAnterior_); }

void TstArquivosPrivados::pastaEBancoNovos() {
  AmbienteTeste env;
  QVERIFY(env.inicia());
  QCOMPARE(soDono(env.pastaDados()), QString());
  QCOMPARE(soDono(env.arquivoBanco()), QString());
}

void TstArquivosPrivados::pastaEBancoAntigosLegiveis() {
  AmbienteTeste antes;
  QVERIFY(antes.inicia());
  // The first context is dropped before its files are loosened and a second start is made on the
  // same folder.
  antes.ctx.reset();
  // As an earlier version left them.
  QVERIFY(QFile::setPermissions(antes.pastaDados(), TodosLeem | QFileDevice::ExeOwner |
                                                        QFileDevice::ExeGroup |
                                                        QFileDevice::ExeOther));
  QVERIFY(QFile::setPermissions(antes.arquivoBanco(), TodosLeem));
  AmbienteTeste env;
  // A new context started on the old folder must narrow both the folder and the database.
  QVERIFY(IniciaSistema(*env.ctx, antes.pastaDados()));
  QCOMPARE(soDono(antes.pastaDados()), QString());
  QCOMPARE(soDono(antes.arquivoBanco()), QString());
  // The owner keeps what he had.
  QVERIFY(QFile::permissions(antes.pastaDados()) & QFileDevice::ExeOwner);
}

void TstArquivosPrivados::escritores_data() {
  QTest::addColumn<Escritor>("escritor");
  QTest::newRow("compactação: banco e zip do mês") << Escritor::Compactacao;
  QTest::newRow("backup sobre arquivo legível") << Escritor::Backup;
  QTest::newRow("restauração: banco e cópia anterior") << Escritor::Restauracao;
  QTest::newRow("XML exportado") << Escritor::XmlExportado;
  QTest::newRow("XML das linhas substituídas") << Escritor::XmlAntesDaImportacao;
  QTest::newRow("zip de comprovante e sua pasta") << Escritor::Comprovante;
  QTest::newRow("comprovantes do mês na pasta") << Escritor::ComprovantesDoMes;
  QTest::newRow("comprovante de imagem") << Escritor::ComprovanteImagem;
  QTest::newRow("arquivo extraído") << Escritor::Extracao;
}

// Each case collects in gravados every path its writer produced; the final loop requires each one
// to be the owner's only. The agenda row gives the exports and backups something to carry.
void TstArquivosPrivados::escritores() {
  QFETCH(Escritor, escritor);
  AmbienteTeste env;
  QVERIFY(env.inicia());
  // The doubled apostrophe is SQL for one apostrophe inside the literal.
  QVERIFY(env.sql(QStringLiteral("Insert INTO tbCadAgenda (Grupo, Nome) VALUES ('Família', "
                                 "'Ana D''Ávila')"))
              .ok());
  // A folder outside the data folder, standing for places a person picks.
  const QString fora = env.pasta.filePath(QStringLiteral("fora"));
  QVERIFY(QDir().mkpath(fora));
  QStringList gravados;
  switch (escritor) {
    case Escritor::Compactacao: {
      // The month's archive of an earlier compaction, readable by all.
      const QString mes = env.pastaDados() + QStringLiteral("/Divavod Eruroder-mdb-202612.zip");
      QVERIFY(criaLegivel(mes));
      // The month's archive already exists and is readable by all. r.copia must name it, and a
      // change in its content proves it was rewritten rather than left as it was.
      const auto r = CompactarDataBase_MDB(*env.ctx);
      QVERIFY2(r.ok, qPrintable(r.mensagem));
      QCOMPARE(r.copia, mes);
      QVERIFY(conteudo(mes) != "antigo");
      gravados << env.arquivoBanco() << mes;
      break;
    }
    case Escritor::Backup: {
      const QString zip = fora + QStringLiteral("/copia.zip");
      // The archive is made readable by all first, so the backup has to narrow a file that already
      // exists.
      QVERIFY(criaLegivel(zip));
      const auto r = BackUPDB(*env.ctx, zip);
      QVERIFY2(r.ok, qPrintable(r.mensagem));
      gravados << zip;
      break;
    }
    case Escritor::Restauracao: {
      const QString zip = fora + QStringLiteral("/copia.zip");
      // A backup made first gives the restore an archive. The loosened current database checks
      // that the copy kept before the restore, r.anterior, does not inherit those bits.
      QVERIFY(BackUPDB(*env.ctx, zip).ok);
      // The current file as an earlier version left it: its copy must not
      // keep those permissions.
      QVERIFY(QFile::setPermissions(env.arquivoBanco(), TodosLeem));
      const auto r = RestauraDB(*env.ctx, zip);
      QVERIFY2(r.ok, qPrintable(r.mensagem));
      QVERIFY(!r.anterior.isEmpty());
      gravados << env.arquivoBanco() << r.anterior;
      break;
    }
    case Escritor::XmlExportado: {
      const QString xml = fora + QStringLiteral("/Contatos.XML");
      QVERIFY(criaLegivel(xml));
      QString gravado;
      // gravado reports the path actually written, which must be the one asked for.
      QVERIFY(exportaXml(*env.ctx, {QStringLiteral(" Select * from tbCadAgenda ")}, xml, &gravado));
      QCOMPARE(gravado, xml);
      gravados << xml;
      break;
    }
    case Escritor::XmlAntesDaImportacao: {
      const QString xml = fora + QStringLiteral("/Contatos.XML");
      // An export made first gives the import a file. backup receives the path of the copy of the
      // rows the import replaces.
      QVERIFY(exportaXml(*env.ctx, {QStringLiteral(" Select * from tbCadAgenda ")}, xml));
      ImportacaoXml dados;
      dados.consultas = {QStringLiteral(" Select * from tbCadAgenda ")};
      dados.exclusoes = {QStringLiteral(" Delete * from tbCadAgenda")};
      dados.nomeTabela = QStringLiteral("tbCadAgenda");
      dados.arquivo = xml;
      dados.caminhoTrabalho = env.pastaDados() + QStringLiteral("/Contatos");
      QString backup;
      QVERIFY2(importaXml(*env.ctx, dados, nullptr, &backup),
               qPrintable(env.mensagens.textos().join('|')));
      gravados << backup;
      break;
    }
    case Escritor::Comprovante: {
      const QString recibo = fora + QStringLiteral("/recibo.pdf");
      QVERIFY(criaLegivel(recibo, "%PDF-1.4 recibo"));
      // The archive goes into the receipts folder under the given name; the folder and the zip are
      // both checked.
      QVERIFY(CompactaArquivoNaPasta(recibo, QStringLiteral("202612-1"), env.ctx->sPathComprovantes,
                                     env.mensagens));
      gravados << env.ctx->sPathComprovantes
               << env.ctx->sPathComprovantes + QStringLiteral("/202612-1.zip");
      break;
    }
    case Escritor::ComprovantesDoMes: {
      const QString recibo = fora + QStringLiteral("/recibo.pdf");
      QVERIFY(criaLegivel(recibo, "%PDF-1.4 recibo"));
      const QString zip = fora + QStringLiteral("/recibo.zip");
      // The zip is built outside and its bytes go into a LinhaDespesa, which
      // EscreveComprovantesNaPasta writes at the path caminhoComprovante gives for that name.
      QVERIFY(CompactaArquivo(recibo, zip));
      LinhaDespesa l;
      l.nomeComprovante = QStringLiteral("Comprovante202612001120261213100000");
      l.comprovante = conteudo(zip);
      QString erro;
      QVERIFY2(EscreveComprovantesNaPasta(env.ctx->sPathComprovantes, {l}, &erro),
               qPrintable(erro));
      gravados << env.ctx->sPathComprovantes
               << caminhoComprovante(env.ctx->sPathComprovantes, l.nomeComprovante);
      break;
    }
    case Escritor::ComprovanteImagem: {
      // An 8×8 white image is enough to make GravaImagemComprovante write a file.
      QImage imagem(8, 8, QImage::Format_RGB32);
      imagem.fill(Qt::white);
      QString erro;
      const auto r = GravaImagemComprovante(env.ctx->sPathComprovantes, QStringLiteral("Recibo1"),
                                            imagem, &erro);
      QVERIFY2(r, qPrintable(erro));
      gravados << env.ctx->sPathComprovantes
               << caminhoComprovante(env.ctx->sPathComprovantes, QStringLiteral("Recibo1"));
      break;
    }
    case Escritor::Extracao: {
      const QString recibo = fora + QStringLiteral("/recibo.pdf");
      QVERIFY(criaLegivel(recibo, "%PDF-1.4 recibo"));
      const QString zip = fora + QStringLiteral("/recibo.zip");
      QVERIFY(CompactaArquivo(recibo, zip));
      const QString destino = env.pastaDados() + QStringLiteral("/extraido");
      QVERIFY(QDir().mkpath(destino));
      // Over an older file of that name, readable by all.
      QVERIFY(criaLegivel(destino + QStringLiteral("/recibo.pdf")));
      QVERIFY(DescompactaArquivo(zip, destino));
      QCOMPARE(conteudo(destino + QStringLiteral("/recibo.pdf")), QByteArray("%PDF-1.4 recibo"));
      gravados << destino + QStringLiteral("/recibo.pdf");
      break;
    }
  }
  for (const QString& g : std::as_const(gravados)) QCOMPARE(soDono(g), QString());
}

void TstArquivosPrivados::senhaDoBancoSaiDaConfiguracao() {
  // The settings as an earlier version read them: the key in clear.
  AmbienteTeste env;
  // Before inicia the settings hold SenhaBancoDados. After the start that key is gone,
  // ArquivoSenhaBancoDados points to config.senha-banco in the test folder, and that file holds
  // the key plus a newline and is the owner's only.
  const QString config = env.ctx->configuracoes().fileName();
  QVERIFY(env.ctx->configuracoes().contains(QStringLiteral("SenhaBancoDados")));
  QVERIFY(env.inicia());
  const QString chave = AmbienteTeste::chaveTeste();
  // The 64 characters from index 2 must not appear anywhere in the settings file's bytes.
  QVERIFY(!conteudo(config).contains(chave.mid(2, 64).toLatin1()));
  QVERIFY(!env.ctx->configuracoes().contains(QStringLiteral("SenhaBancoDados")));
  const QString arquivo =
      env.ctx->configuracoes().value(QStringLiteral("ArquivoSenhaBancoDados")).toString();
  QCOMPARE(arquivo, env.pasta.filePath(QStringLiteral("config.senha-banco")));
  QCOMPARE(soDono(arquivo), QString());
  QCOMPARE(conteudo(arquivo), chave.toLatin1() + '\n');
  // The next start reads the file, and the database opens with it.
  const Servicos servicos = env.ctx->servicos();
  env.ctx.reset();
  ContextoSistema outro(servicos, ContextoSistema::criaConfiguracoes(config));
  QVERIFY(IniciaSistema(outro, env.pastaDados()));
  QCOMPARE(outro.sSenhaBanco, chave);
  QVERIFY(outro.consulta(QStringLiteral("SELECT Count(*) FROM systbUsuario")));
}

void TstArquivosPrivados::arquivoDaSenha_data() {
  // A null array means no file is created; the empty "recusa" column means the start must succeed.
  QTest::addColumn<QByteArray>("texto");  // null: no file
  QTest::addColumn<bool>("legivelPorTodos");
  QTest::addColumn<bool>("relativo");
  QTest::addColumn<QString>("recusa");  // "" when the start goes on
  const QByteArray chave = AmbienteTeste::chaveTeste().toLatin1();
  QTest::newRow("só do dono") << chave + '\n' << false << false << "";
  // The relative name must reach the same file in the test folder that the absolute path later
  // checks.
  QTest::newRow("sem fim de linha, nome relativo") << chave << false << true << "";
  QTest::newRow("CR LF") << chave + "\r\n" << false << false << "";
  QTest::newRow("legível por todos: fica só do dono") << chave + '\n' << true << false << "";
  // A lone newline counts as empty and is refused.
  QTest::newRow("vazio") << QByteArray("\n") << false << false << "está vazio";
  QTest::newRow("não existe") << QByteArray() << false << false
                              << "Não foi possível ler a senha do banco de dados";
}

// The file is made readable by all and then narrowed unless the row keeps it open. On success the
// key is read without its line ending, the file ends up owner-only and no message is shown. On
// refusal there is one message naming the file's native path, and no database is created.
void TstArquivosPrivados::arquivoDaSenha() {
  QFETCH(QByteArray, texto);
  QFETCH(bool, legivelPorTodos);
  QFETCH(bool, relativo);
  QFETCH(QString, recusa);
  AmbienteTeste env(QDateTime(QDate(2026, 12, 13), QTime(10, 0)), false);
  const QString arquivo = env.pasta.filePath(QStringLiteral("chave do banco"));
  if (!texto.isNull()) {
    QVERIFY(criaLegivel(arquivo, texto));
    if (!legivelPorTodos) QVERIFY(QFile::setPermissions(arquivo, PermissoesSoDono));
  }
  env.ctx->configuracoes().setValue(QStringLiteral("ArquivoSenhaBancoDados"),
                                    relativo ? QStringLiteral("chave do banco") : arquivo);
  QCOMPARE(env.inicia(), recusa.isEmpty());
  if (recusa.isEmpty()) {
    QCOMPARE(env.ctx->sSenhaBanco, AmbienteTeste::chaveTeste());
    QCOMPARE(soDono(arquivo), QString());
    QVERIFY(env.mensagens.registros().isEmpty());
  } else {
    QCOMPARE(env.mensagens.registros().size(), 1);
    QVERIFY2(env.mensagens.ultimo().texto.contains(recusa),
             qPrintable(env.mensagens.ultimo().texto));
    QVERIFY(env.mensagens.ultimo().texto.contains(QDir::toNativeSeparators(arquivo)));
    QVERIFY(!QFileInfo::exists(env.arquivoBanco()));
  }
}

// Creates a user, changes its password and logs in right and wrong, then tries a start with a
// wrong database password. Neither the key fragment nor the new password may reach a message, the
// settings file or the log.
void TstArquivosPrivados::segredosForaDaConfiguracaoMensagensERegistro() {
  registro.clear();
  // The earlier handler is kept and reinstalled once the block ends.
  const auto anterior = qInstallMessageHandler(guardaRegistro);
  const QString chave = AmbienteTeste::chaveTeste();
  const QString senhaNova = QStringLiteral("Ipê roxo 1974");
  const QStringList segredos = {chave.mid(2, 64), senhaNova};
  QString config;
  {
    AmbienteTeste env;
    config = env.ctx->configuracoes().fileName();
    QVERIFY(env.inicia());
    DadosUsuario u;
    u.Usuario = QStringLiteral("lucas");
    u.Nome = QStringLiteral("Lucas");
    u.Nivel = 5;
    // A new user's first password is the login name in capitals.
    const auto gravado = GravarUsuario(*env.ctx, u, ChaveNovoUsuario, 1);
    QVERIFY2(gravado.gravou(), qPrintable(gravado.mensagem));
    const auto trocada = AlteraSenha(*env.ctx, gravado.codigo, u.Nome, QStringLiteral("LUCAS"),
                                     senhaNova, senhaNova);
    QVERIFY2(trocada.gravou, qPrintable(trocada.recusa));
    // The new password confirms the login and any other text is refused.
    QCOMPARE(ConfirmaLogin(*env.ctx, QStringLiteral("LUCAS"), senhaNova, QString(), true).resultado,
             ResultadoLogin::Confirmado);
    QCOMPARE(
        ConfirmaLogin(*env.ctx, QStringLiteral("LUCAS"), QStringLiteral("errada"), QString(), true)
            .resultado,
        ResultadoLogin::SenhaInvalida);
    // The stored password is a hash, never the text.
    auto rs = env.ctx->consulta(QStringLiteral("SELECT Senha FROM systbUsuario WHERE Usuario = ?"),
                                {QStringLiteral("LUCAS")});
    QVERIFY(rs && !rs->Fim());
    QVERIFY(!rs->texto(QStringLiteral("Senha")).contains(senhaNova));
    QVERIFY(env.ctx->configuracoes().contains(QStringLiteral("Ultimo Usuario")));
    for (const QString& s : env.mensagens.textos())
      for (const QString& segredo : std::as_const(segredos))
        QVERIFY2(!s.contains(segredo), qPrintable(s));
    // sync writes pending settings to disk before the file's bytes are read.
    env.ctx->configuracoes().sync();
    const QByteArray texto = conteudo(config);
    for (const QString& segredo : segredos)
      QVERIFY2(!texto.contains(segredo.toUtf8()), texto.constData());
    // A start with a wrong database password says so without showing it.
    env.ctx.reset();
    AmbienteTeste outro(QDateTime(QDate(2026, 12, 13), QTime(10, 0)), false);
    // A wrong key of 64 sevens in the x'…' form; the single refusal message and the settings file
    // must show neither it nor the real key fragment.
    const QString errada = QStringLiteral("x'%1'").arg(QString(64, QLatin1Char('7')));
    const QString arquivo = outro.pasta.filePath(QStringLiteral("senha"));
    QVERIFY(criaLegivel(arquivo, errada.toLatin1()));
    outro.ctx->configuracoes().setValue(QStringLiteral("ArquivoSenhaBancoDados"), arquivo);
    QVERIFY(!IniciaSistema(*outro.ctx, env.pastaDados()));
    QCOMPARE(outro.mensagens.registros().size(), 1);
    QVERIFY(!outro.mensagens.ultimo().texto.contains(QString(64, QLatin1Char('7'))));
    QVERIFY(!outro.mensagens.ultimo().texto.contains(chave.mid(2, 64)));
    outro.ctx->configuracoes().sync();
    QVERIFY(!conteudo(outro.ctx->configuracoes().fileName()).contains(QByteArray(64, '7')));
  }
  // Reinstalled before the scan so that registro stops growing while it is read.
  qInstallMessageHandler(anterior);
  for (const QString& linha : std::as_const(registro))
    for (const QString& segredo : std::as_const(segredos))
      QVERIFY2(!linha.contains(segredo), qPrintable(linha));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstArquivosPrivados)
#include "tst_arquivosprivados.moc"
