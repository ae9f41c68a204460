#include "statements/ui/FuncoesMenuExtratos.h"

#include "context/ContextoSistema.h"
#include "kit/JanelaPrincipal.h"
#include "kit/JanelaZuq.h"
#include "services/ServicoMensagens.h"
#include "services/ServicoProgresso.h"
#include "statements/CompactacaoBanco.h"
#include "statements/CopiaSeguranca.h"
#include "statements/DefinicaoRelatorio.h"
#include "statements/ImportaExtratoOfx.h"
#include "statements/PeriodoRelatorio.h"
#include "statements/ui/sysfrmSpreadDinamica.h"
#include "util/NomePrograma.h"
#include "util/UsuarioSistema.h"
#include "util/ZUQUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace zuq {

namespace {

const QString ArquivoInvalido = QStringLiteral("Arquivo Inválido!");
const QString NomeFolha = QStringLiteral("sysfrmSpreadDinamica");

JanelaPrincipal* principalDe(QWidget* janela) { return dynamic_cast<JanelaPrincipal*>(janela); }

// The open dialog of the shared file state: the chosen file, or empty when
// the person cancelled or the file is not there.
QString escolheArquivo(ContextoSistema& ctx, const QString& titulo, const QString& filtro,
                       const QString& pasta) {
  ZUQUtil util(*ctx.servicos().arquivos);
  util.xDialogTitle = titulo;
  util.xFilter = filtro;
  util.xInitDir = pasta;
  if (!util.zuqCommonDialog(ZUQUtil::DialogoAbrir) || util.xRetValue != QLatin1String("1") ||
      util.xFileName.isEmpty() || !QFileInfo(util.xFileName).isFile())
    return QString();
  return util.xFileName;
}

}  // namespace

void FuncoesMenuExtratos::ImportaGravaExtratoCC_ofx(ContextoSistema& ctx, QWidget* janela) {
  Q_UNUSED(janela);
  // Bank files named in upper case are found too: the dialog matches the
  // pattern whatever the letter case.
  const QString arquivo =
      escolheArquivo(ctx, QStringLiteral("Importa Extrato"), QStringLiteral("*.ofx"),
                     QCoreApplication::applicationDirPath());
  if (arquivo.isEmpty()) {
    ctx.mensagens().critico(ArquivoInvalido);
    return;
  }
  ResultadoImportacaoExtrato r;
  {
    JanelaZuq::CursorEspera espera;
    r = zuq::ImportaGravaExtratoCC_ofx(ctx, arquivo);
  }
  if (!r.ok) {
    ctx.mensagens().critico(r.erro);
    return;
  }
  ctx.mensagens().aviso(r.resumo());
}

void FuncoesMenuExtratos::Relatorio(ContextoSistema& ctx, QWidget* janela, const QString& funcao) {
  const DefinicaoRelatorio* def = DefinicaoRelatorio::porFuncao(funcao);
  if (!def) return;
  JanelaPrincipal* principal = principalDe(janela);
  QString periodo;
  if (def->tipoPeriodo != PeriodoNenhum) {
    if (!principal) return;
    QVariantMap datas;
    principal->abreModal(QStringLiteral("sysfrmPeriodo"),
                         {{QStringLiteral("Formato"), formatoPeriodo(def->tipoPeriodo)}}, janela,
                         &datas);
    // The window hands its dates back as text; they become dates here, and
    // only digits the program writes from them reach the statement.
    const auto data = [&](const char* chave) {
      return QDate::fromString(datas.value(QLatin1String(chave)).toString(),
                               QStringLiteral("dd/MM/yyyy"));
    };
    const ResultadoPeriodo p = RetornaPeriodo(def->tipoPeriodo, data("DataIni"), data("DataFim"));
    if (!p.ok()) {
      ctx.mensagens().mensagem(p.erro, IconeMensagem::Nenhum);
      return;
    }
    periodo = p.periodo;
  }
  // The one result sheet, the menu's copy, reused by every report.
  QPointer<sysfrmSpreadDinamica> folha;
  if (principal && principal->abreJanela(NomeFolha))
    folha = qobject_cast<sysfrmSpreadDinamica*>(principal->janelaAberta(NomeFolha));
  if (!folha) {
    folha = new sysfrmSpreadDinamica(ctx, principal);
    folha->setAttribute(Qt::WA_DeleteOnClose);
  }
  folha->MontaPlanilha(def->sql(periodo), def->titulo);
}

void FuncoesMenuExtratos::BackUPDB(ContextoSistema& ctx, QWidget* janela) {
  Q_UNUSED(janela);
  ZUQUtil util(*ctx.servicos().arquivos);
  util.xDialogTitle = QStringLiteral("Backup");
  util.xFilter = QStringLiteral("Arquivo zip|*.zip");
  util.xDefaultExt = QStringLiteral("zip");
  util.xInitDir = ctx.sPathDados;
  util.xFileName = nomeBackupProposto(ctx);
  if (!util.zuqCommonDialog(ZUQUtil::DialogoSalvar) || util.xRetValue != QLatin1String("1") ||
      util.xFileName.trimmed().isEmpty()) {
    ctx.mensagens().critico(ArquivoInvalido);
    return;
  }
  ResultadoBackup r;
  {
    JanelaZuq::CursorEspera espera;
    r = zuq::BackUPDB(ctx, util.xFileName);
  }
  if (r.ok)
    ctx.mensagens().mensagem(r.mensagem, IconeMensagem::Nenhum);
  else
    ctx.mensagens().critico(r.mensagem);
}

void FuncoesMenuExtratos::CompactarDataBase_MDB(ContextoSistema& ctx, QWidget* janela) {
  Q_UNUSED(janela);
  ResultadoCompactacao r;
  {
    JanelaZuq::CursorEspera espera;
    // The wait window is application-modal: while the connection is closed
    // no other window takes input.
    ServicoProgresso* progresso = ctx.servicos().progresso;
    if (progresso) progresso->inicia(QStringLiteral("Aguarde... Compactando Banco de Dados"));
    r = zuq::CompactarDataBase_MDB(ctx, true);
    if (progresso) progresso->termina();
  }
  // A step the gateway refused was told with the gateway's own message.
  if (r.ok)
    ctx.mensagens().mensagem(r.mensagem, IconeMensagem::Informacao);
  else if (!r.erroExibido)
    ctx.mensagens().critico(tituloPrograma() + QStringLiteral(" [CompactarDataBase_MDB]\n") +
                            r.mensagem);
}

void FuncoesMenuExtratos::RestauraDB(ContextoSistema& ctx, QWidget* janela) {
  const QString arquivo =
      escolheArquivo(ctx, QStringLiteral("Restore"),
                     QStringLiteral("Arquivo zip|*.zip;*.ZIP|Todos os arquivos|*"), ctx.sPathDados);
  if (arquivo.isEmpty()) {
    ctx.mensagens().critico(ArquivoInvalido);
    return;
  }
  if (!ctx.mensagens().pergunta(
          QStringLiteral("O banco de dados atual será substituído pelo do arquivo\n") +
          QDir::toNativeSeparators(arquivo) +
          QStringLiteral("\n\nUma cópia do banco de dados atual ficará na pasta de dados.\n"
                         "Deseja restaurar o banco de dados ?")))
    return;
  // The connection is opened again on the restored file: no window may keep
  // rows or unsaved changes of the one it replaces.
  JanelaPrincipal* principal = principalDe(janela);
  if (principal && !principal->fechaJanelasAbertas()) {
    ctx.mensagens().critico(
        QStringLiteral("O banco de dados não foi restaurado: feche as janelas abertas e tente "
                       "novamente."));
    return;
  }
  ResultadoRestauracao r;
  {
    JanelaZuq::CursorEspera espera;
    ServicoProgresso* progresso = ctx.servicos().progresso;
    if (progresso) progresso->inicia(QStringLiteral("Aguarde... Restaurando Banco de Dados"));
    r = zuq::RestauraDB(ctx, arquivo);
    if (progresso) progresso->termina();
  }
  if (!r.ok) {
    ctx.mensagens().critico(r.mensagem);
    return;
  }
  // The users and the menu are those of the restored file: whoever was
  // logged in logs in again against them.
  ctx.resetaUsuario();
  if (principal) {
    principal->CarregaMenuAcesso();
    principal->defineBarraStatus(zuqUserName().toUpper());
  }
  ctx.mensagens().aviso(r.mensagem);
}

}  // namespace zuq
