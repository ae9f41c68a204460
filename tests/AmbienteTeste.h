#pragma once
// A fresh run for a test: a temporary data folder, its own settings file,
// scripted services (messages, files, clipboard, printer, progress, a fixed
// clock) and the run context, started as the program starts.
#include "access/SenhaUsuario.h"
#include "context/ContextoSistema.h"
#include "context/IniciaSistema.h"
#include "data/AtualizaBancoDados.h"
#include "services/AreaTransferenciaMemoria.h"
#include "services/ArquivosRoteirizados.h"
#include "services/ImpressoraPdf.h"
#include "services/MensagensRoteirizadas.h"
#include "services/ProgressoRegistrado.h"
#include "services/RelogioFixo.h"

#include <QDebug>
#include <QTemporaryDir>
#include <memory>

namespace zuq {

class AmbienteTeste {
 public:
  // A raw key skips the key derivation, which only costs time in tests.
  static QString chaveTeste() {
    return QStringLiteral("x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'");
  }

  explicit AmbienteTeste(QDateTime agora = QDateTime(QDate(2026, 12, 13), QTime(10, 0)),
                         bool chaveRapida = true)
      : relogio(agora), impressora(pasta.filePath(QStringLiteral("impresso.pdf"))) {
    auto config = ContextoSistema::criaConfiguracoes(pasta.filePath(QStringLiteral("config.ini")));
    if (chaveRapida) config->setValue(QStringLiteral("SenhaBancoDados"), chaveTeste());
    defineCustoSenhaMinimo(*config);
    Servicos s;
    s.mensagens = &mensagens;
    s.arquivos = &arquivos;
    s.areaTransferencia = &areaTransferencia;
    s.impressora = &impressora;
    s.progresso = &progresso;
    s.relogio = &relogio;
    ctx = std::make_unique<ContextoSistema>(s, std::move(config));
  }

  // Password hashes at the least cost: in tests the cost only takes time.
  static void defineCustoSenhaMinimo(QSettings& config) {
    const auto minimo = SenhaUsuario::CustoSenha::minimo();
    config.setValue(QLatin1String(SenhaUsuario::ChaveOperacoes), minimo.operacoes);
    config.setValue(QLatin1String(SenhaUsuario::ChaveMemoria), quint64(minimo.memoriaKiB));
  }

  QString pastaDados() const { return pasta.filePath(QStringLiteral("dados")); }
  QString arquivoBanco() const { return pastaDados() + QStringLiteral("/SistemaZUQ.mdb"); }

  // The program's start-up on the data folder.
  bool inicia() { return IniciaSistema(*ctx, pastaDados()); }

  // Prepares the paths without building anything (to fabricate files first).
  void definePaths() {
    ctx->sSenhaBanco = senhaBancoDados(*ctx);
    ctx->sPathDados = pastaDados() + QLatin1Char('/');
    ctx->sPathBancoDados = arquivoBanco();
    ctx->sPathComprovantes = ctx->sPathDados + QStringLiteral("Comprovante_zip");
  }

  // Opens the run's connection on an existing file (what the start-up does).
  bool abreConexao() {
    QString vazio;
    std::shared_ptr<Recordset> rs;
    return ctx->ExecutaOperacaoADO(opAbreConexao, vazio, rs) == 0;
  }

  // Runs a statement that must succeed.
  ContextoSistema::Resultado sql(const QString& comando, const QVariantList& valores = {}) {
    auto r = ctx->executa(comando, valores, true);
    if (!r.ok())
      qWarning("SQL falhou (%s): %s", qPrintable(comando),
               qPrintable(ctx->dados().ultimaMensagem()));
    return r;
  }

  QTemporaryDir pasta;
  MensagensRoteirizadas mensagens;
  ArquivosRoteirizados arquivos;
  AreaTransferenciaMemoria areaTransferencia;
  RelogioFixo relogio;
  ImpressoraPdf impressora;
  ProgressoRegistrado progresso;
  std::unique_ptr<ContextoSistema> ctx;
};

}  // namespace zuq
