/*
 * Backs up the database into a zip and restores it from one, working through a BancoDados and its
 * connection. The backup copies the file into the zip inside a read transaction. The restore
 * checks that the zip holds exactly one file and extracts it into a temporary folder beside the
 * database. It test-opens that file with the program's password, checks its integrity and upgrades
 * it to the current schema. It then closes the connection, keeps a timestamped copy of the current
 * file, puts the new file in place with one replacement and reopens. Both refuse while a write
 * transaction is open, and each returns a result with a message for the person.
 */
#include "statements/CopiaSeguranca.h"

#include "data/AtualizaBancoDados.h"
#include "data/BancoDados.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "services/ServicoProgresso.h"
#include "util/ArquivoPrivado.h"
#include "util/Compactacao.h"
#include "util/NomePrograma.h"
#include "util/SubstituiArquivo.h"
#include "util/ZipExtractionClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zuq {

namespace {

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// The same file, following links, whether or not it exists yet.
bool mesmoArquivo(const QString& a, const QString& b) {
  const QFileInfo fa(a), fb(b);
  // canonicalFilePath is empty for a missing file, so the absolute path is compared instead.
  const QString ca = fa.exists() ? fa.canonicalFilePath() : fa.absoluteFilePath();
  const QString cb = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
  return QDir::cleanPath(ca) == QDir::cleanPath(cb);
}

bool fechaConexao(BancoDados& banco) {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  return banco.ExecutaOperacaoADO(opFechaConexao, vazio, rs, trNenhuma, false) == 0;
}

bool abreConexao(BancoDados& banco) {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  return banco.ExecutaOperacaoADO(opAbreConexao, vazio, rs, trNenhuma, false) == 0;
}

}  // namespace

// The proposed name, in the data folder: the program title, "-", the current time to the second,
// then ".zip".
QString nomeBackupProposto(const BancoDados& banco) {
  return QDir(banco.sPathDados)
      .filePath(tituloPrograma() + QLatin1Char('-') +
                banco.relogio().agora().toString(QStringLiteral("yyyyMMddHHmmss")) +
                QStringLiteral(".zip"));
}

ResultadoBackup BackUPDB(BancoDados& banco, const QString& arquivoZip) {
  ResultadoBackup r;
  r.arquivo = arquivoZip;
  if (arquivoZip.trimmed().isEmpty()) {
    r.mensagem = QStringLiteral("Arquivo Inválido!");
    return r;
  }
  auto falha = [&](const QString& motivo) {
    r.mensagem = QStringLiteral("Não foi possível gravar ") + nativo(arquivoZip) +
                 QStringLiteral(": ") + motivo;
    return r;
  };
  // Writing the zip over the database itself is refused, also when the path reaches it through a
  // link.
  if (mesmoArquivo(arquivoZip, banco.sPathBancoDados))
    return falha(QStringLiteral("o arquivo escolhido é o próprio banco de dados."));
  // A write in progress is refused rather than copied halfway.
  if (banco.cnConexao && banco.cnConexao->emTransacao())
    return falha(QStringLiteral("há uma gravação em andamento; tente novamente."));

  ServicoProgresso* progresso = banco.servicos().progresso;
  QString erro;
  bool ok;
  {
    // A read transaction holds the file still while it is copied.
    TransacaoGuarda leitura(banco, false);
    // A read must succeed inside the transaction before the copy starts. Either failure reports
    // the gateway's last message.
    if (!leitura.ativa() ||
        !banco.consulta(QStringLiteral("SELECT Count(*) FROM systbVersaoDB"), {}, false))
      return falha(banco.dados().ultimaMensagem());
    if (progresso) progresso->inicia(QStringLiteral("Aguarde... Gravando Backup"));
    ok = CompactaArquivo(banco.sPathBancoDados, arquivoZip, progresso, &erro);
    // Progress ends whether or not the copy succeeded.
    if (progresso) progresso->termina();
  }
  if (!ok) return falha(erro);
  r.ok = true;
  r.bytes = QFileInfo(arquivoZip).size();
  r.mensagem = QStringLiteral("OK !!  Arquivo criado com sucesso !") + QLatin1Char('\n') +
               nativo(arquivoZip);
  return r;
}

ResultadoRestauracao RestauraDB(BancoDados& banco, const QString& arquivoZip) {
  ResultadoRestauracao r;
  auto recusa = [&](const QString& motivo) {
    r.mensagem = QStringLiteral("O banco de dados não foi restaurado: ") + motivo;
    return r;
  };
  // The path must name an existing regular file.
  if (arquivoZip.trimmed().isEmpty() || !QFileInfo(arquivoZip).isFile()) {
    r.mensagem = QStringLiteral("Arquivo Inválido!");
    return r;
  }
  ZipExtractionClass zip;
  if (!zip.OpenZip(arquivoZip))
    return recusa(zip.mensagens().isEmpty() ? zip.ultimaDescricao()
                                            : zip.mensagens().join(QLatin1Char('\n')));
  int arquivos = 0;
  // Folders in the zip don't count; exactly one file must be there.
  for (const auto& e : zip.entradas())
    if (!e.ePasta()) ++arquivos;
  if (arquivos != 1 || zip.entradas().isEmpty())
    return recusa(QStringLiteral("o arquivo ") + nativo(arquivoZip) +
                  QStringLiteral(" deve conter um único banco de dados."));

  // Taken out beside the database, so that the last step is one rename.
  QTemporaryDir pasta(QDir(banco.sPathDados).filePath(QStringLiteral("restaurando-XXXXXX")));
  // The temporary folder and everything in it are removed when pasta goes out of scope, so each
  // refusal from here on leaves no extracted file behind.
  if (!pasta.isValid())
    return recusa(QStringLiteral("não foi possível criar uma pasta em ") +
                  nativo(banco.sPathDados));
  if (!zip.Extract(pasta.path(), false, true))
    return recusa(zip.mensagens().join(QLatin1Char('\n')));
  zip.CloseZip();
  const QStringList extraidos = QDir(pasta.path()).entryList(QDir::Files);
  // The files are counted again on disk, after extraction.
  if (extraidos.size() != 1)
    return recusa(QStringLiteral("o arquivo ") + nativo(arquivoZip) +
                  QStringLiteral(" deve conter um único banco de dados."));
  const QString novo = pasta.filePath(extraidos.first());

  {
    // Opened in its own scope, so this connection is closed before the upgrade uses the file.
    Conexao c;
    QString problema;
    if (!c.abre(novo, banco.sSenhaBanco, false, &banco.relogio()))
      return recusa(QStringLiteral("o arquivo não contém um banco de dados que abra com a senha "
                                   "do programa (") +
                    c.ultimaMensagem() + QLatin1Char(')'));
    if (!c.verificaIntegridade(&problema))
      return recusa(QStringLiteral("o banco de dados do arquivo está danificado (") + problema +
                    QLatin1Char(')'));
  }
  // Brought to the current schema before it takes the place of the current
  // file, so that a file the program cannot upgrade is refused here.
  {
    // A second BancoDados on the extracted file, carrying the current passwords and receipts
    // folder, so that the upgrade touches only the copy.
    BancoDados restaurado(banco.servicos());
    restaurado.sPathDados = pasta.path() + QLatin1Char('/');
    restaurado.sPathBancoDados = novo;
    restaurado.sPathComprovantes = banco.sPathComprovantes;
    restaurado.sSenhaBanco = banco.sSenhaBanco;
    restaurado.sUsuarioBanco = banco.sUsuarioBanco;
    restaurado.sCatalogoBanco = banco.sCatalogoBanco;
    if (!AtualizaBancoDados(restaurado).executa())
      return recusa(QStringLiteral("não foi possível atualizar o banco de dados do arquivo."));
    // Its connection is dropped so that the file is free for the replacement.
    restaurado.cnConexao.reset();
  }

  // Checked only now, just before the connection is closed.
  if (banco.cnConexao && banco.cnConexao->emTransacao())
    return recusa(QStringLiteral("há uma gravação em andamento; tente novamente."));
  fechaConexao(banco);
  // Each later refusal reopens the current database first, so the program keeps working on it.
  auto reabre = [&](const QString& motivo) {
    abreConexao(banco);
    return recusa(motivo);
  };
  if (QFileInfo::exists(banco.sPathBancoDados + QStringLiteral("-journal")))
    return reabre(
        QStringLiteral("o banco de dados atual tem uma gravação interrompida; abra o "
                       "programa novamente antes de restaurar."));
  if (QFileInfo::exists(banco.sPathBancoDados)) {
    const QString anterior =
        QDir(banco.sPathDados)
            .filePath(QStringLiteral("SistemaZUQ-anterior-") +
                      banco.relogio().agora().toString(QStringLiteral("yyyyMMddHHmmss")) +
                      QStringLiteral(".mdb"));
    // A copy already named for this second is never overwritten.
    if (QFileInfo::exists(anterior))
      return reabre(QStringLiteral("já existe o arquivo ") + nativo(anterior) +
                    QStringLiteral("; tente novamente."));
    // The copy takes the file's permissions; it is made owner-only at once.
    const bool copiou = QFile::copy(banco.sPathBancoDados, anterior);
    if (!copiou || !protegeArquivo(anterior)) {
      if (copiou) QFile::remove(anterior);
      return reabre(QStringLiteral("não foi possível guardar o banco de dados atual em ") +
                    nativo(anterior));
    }
    QString erro;
    if (!gravaNoDisco(anterior, &erro)) {
      QFile::remove(anterior);
      return reabre(QStringLiteral("não foi possível guardar o banco de dados atual: ") + erro);
    }
    // Recorded only once the copy is protected and written to disk.
    r.anterior = anterior;
  }
  QString erro;
  if (!substituiArquivo(novo, banco.sPathBancoDados, &erro)) {
    // The current file stayed in place, so its copy is removed.
    if (!r.anterior.isEmpty()) QFile::remove(r.anterior);
    r.anterior.clear();
    return reabre(erro);
  }
  // The new file is already in place. A failed open is reported but nothing is undone, and
  // r.anterior still names the previous database.
  if (!abreConexao(banco)) {
    r.mensagem = QStringLiteral("O banco de dados foi restaurado, mas não abriu: ") +
                 banco.dados().ultimaMensagem();
    return r;
  }
  r.ok = true;
  r.restaurado = banco.sPathBancoDados;
  r.mensagem = QStringLiteral("Banco de dados restaurado com sucesso !");
  if (!r.anterior.isEmpty())
    r.mensagem +=
        QStringLiteral("\nO banco de dados anterior foi guardado em ") + nativo(r.anterior);
  return r;
}

}  // namespace zuq
