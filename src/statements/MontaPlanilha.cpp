/*
 * Runs a statement typed into the result sheet only after checking that it returns rows without
 * changing the database, and turns those rows into a PlanilhaResultado with a timestamped caption.
 * consultaSomenteLeitura opens the connection if it is closed, translates the text through the
 * data layer and builds a command from the translation. The command's column count and read-only
 * flag decide whether the statement passes. MontaPlanilha then runs the original text, not the
 * translation, through banco.consulta.
 */
#include "statements/MontaPlanilha.h"

#include "data/BancoDados.h"
#include "data/ComandoSql.h"
#include "data/DialetoJet.h"
#include "services/Relogio.h"

#include <QRegularExpression>

namespace zuq {

// A title of blanks alone falls back to "Resultado..."; a non-blank title is kept as given,
// untrimmed.
QString legendaPlanilha(const QString& titulo, const QDateTime& agora) {
  const QString base = titulo.trimmed().isEmpty() ? QStringLiteral("Resultado...") : titulo;
  return base + QStringLiteral("  [") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
         QLatin1Char(']');
}

bool consultaSomenteLeitura(BancoDados& banco, const QString& consulta, QString* erro) {
  const QString texto = consulta.trimmed();
  static const QRegularExpression branco(QStringLiteral("\\s"));
  // Text without any whitespace is never translated or prepared: DialetoJet::nomeSimples alone
  // accepts or refuses it.
  if (!texto.contains(branco)) {
    // A bare table name: the gateway reads the whole table.
    if (DialetoJet::nomeSimples(texto)) return true;
    if (erro) *erro = QStringLiteral("Nome de tabela inválido: ") + texto;
    return false;
  }
  // The translation and the command below need an open connection, so a closed one is opened
  // first; if that fails, the data layer's last message is reported.
  if (!banco.cnConexao || !banco.cnConexao->aberta()) {
    QString vazio;
    std::shared_ptr<Recordset> rs;
    if (banco.ExecutaOperacaoADO(opAbreConexao, vazio, rs, trNenhuma, false) != 0) {
      if (erro) *erro = banco.dados().ultimaMensagem();
      return false;
    }
  }
  const TraducaoJet& tr = banco.dados().traducao(texto);
  if (!tr.ok) {
    if (erro) *erro = QStringLiteral("Comando SQL não reconhecido: ") + tr.erro;
    return false;
  }
  ComandoSql cmd(*banco.cnConexao, tr.sql);
  if (!cmd.valido()) {
    if (erro) *erro = banco.cnConexao->ultimaMensagem();
    return false;
  }
  // Both conditions must hold; failing either refuses the statement before anything runs it.
  if (cmd.quantidadeColunas() == 0 || !cmd.somenteLeitura()) {
    if (erro)
      *erro = QStringLiteral(
          "A planilha só executa consultas que retornam linhas (SELECT); "
          "o comando não foi executado.");
    return false;
  }
  return true;
}

ResultadoPlanilha MontaPlanilha(BancoDados& banco, const QString& consulta, const QString& titulo) {
  ResultadoPlanilha r;
  // Blank text returns ok false with an empty erro.
  if (consulta.trimmed().isEmpty()) return r;
  if (!consultaSomenteLeitura(banco, consulta, &r.erro)) return r;
  // A null recordset is a failure, reported with the data layer's last message.
  const auto rs = banco.consulta(consulta, {}, false);
  if (!rs) {
    r.erro = banco.dados().ultimaMensagem();
    return r;
  }
  r.planilha = PlanilhaResultado::deRecordset(*rs);
  r.planilha.consulta = consulta;
  r.planilha.legenda = legendaPlanilha(titulo, banco.relogio().agora());
  r.ok = true;
  return r;
}

}  // namespace zuq
