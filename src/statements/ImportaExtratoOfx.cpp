/*
 * Runs an OFX import from path to database. It checks the path, reads and parses the whole file
 * with LeitorOfx, then hands the flattened records to GravaAlteraExtrato. Both stages report to
 * the same progress service, taken from the database's services. Each stage ends the run with its
 * own error, and the statements and counts are filled in only when both succeed.
 */
#include "statements/ImportaExtratoOfx.h"

#include "data/BancoDados.h"
#include "statements/GravaAlteraExtrato.h"
#include "statements/LeitorOfx.h"

#include <QFileInfo>

namespace zuq {

ResultadoImportacaoExtrato ImportaGravaExtratoCC_ofx(BancoDados& banco, const QString& caminho) {
  ResultadoImportacaoExtrato r;
  const QFileInfo info(caminho);
  // A blank path, or one that is not a regular file, is refused before the reader opens anything.
  if (caminho.trimmed().isEmpty() || !info.isFile()) {
    r.erro = QStringLiteral("Arquivo Inválido!");
    return r;
  }
  ServicoProgresso* progresso = banco.servicos().progresso;
  const LeitorOfx::Resultado leitura = LeitorOfx::leArquivo(caminho, progresso);
  if (!leitura.ok) {
    r.erro = leitura.erro;
    r.incompativel = leitura.incompativel;
    return r;
  }
  const ResultadoGravacaoExtrato gravacao =
      GravaAlteraExtrato(banco, leitura.registros(), progresso);
  if (!gravacao.ok) {
    r.erro = gravacao.erro;
    return r;
  }
  r.ok = true;
  r.extratos = leitura.extratos;
  r.incluidos = gravacao.incluidos;
  r.alterados = gravacao.alterados;
  r.excluidos = gravacao.excluidos;
  return r;
}

QString ResultadoImportacaoExtrato::resumo() const {
  int lancamentos = 0;
  // Only transactions are counted here; range and balance records are left out.
  for (const ExtratoOfx& e : extratos) lancamentos += int(e.lancamentos.size());
  return QStringLiteral("Extrato importado com sucesso !\n") +
         QStringLiteral("Lançamentos lidos: %1 (novos: %2, já existentes: %3)")
             .arg(lancamentos)
             .arg(incluidos)
             .arg(alterados);
}

}  // namespace zuq
