/*
 * Writes the records from the OFX reader into tbExtratoCC inside one transaction held by a
 * TransacaoGuarda, and provides the two text forms amounts are stored in. The loop takes the
 * records in list order and skips the first. A range record deletes rows, and a transaction or
 * balance record is looked up by its key, then inserted or updated. Any failed statement, or a
 * cancel from the progress window, returns before confirma is reached and zeroes every count.
 * Progress is reported in whole percents, and only when the value rises.
 */
#include "statements/GravaAlteraExtrato.h"

#include "data/BancoDados.h"
#include "data/TransacaoGuarda.h"
#include "services/ServicoProgresso.h"

namespace zuq {

QString valorFormaAgrupada(const Moeda& valor) { return valor.formata(2); }

// Derived from the grouped text: "-1.234,50" loses its thousands dots to become "-1234,50", then
// the comma becomes a point, giving "-1234.50".
QString valorFormaSimples(const Moeda& valor) {
  QString t = valor.formata(2);
  t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

ResultadoGravacaoExtrato GravaAlteraExtrato(BancoDados& banco,
                                            const QList<RegistroExtrato>& registros,
                                            ServicoProgresso* progresso) {
  using Tipo = RegistroExtrato::Tipo;
  ResultadoGravacaoExtrato r;
  // Every failure passes through here. It adds the database's last message, zeroes the counts so a
  // caller never sees partial figures, and closes the progress window.
  auto falhou = [&](const QString& oQue) {
    r.erro = QStringLiteral("Não foi possível gravar o extrato (") + oQue +
             QStringLiteral("); nada foi importado.\n") + banco.dados().ultimaMensagem();
    r.incluidos = r.alterados = r.excluidos = 0;
    if (progresso) progresso->termina();
    return r;
  };

  TransacaoGuarda guarda(banco, false);
  // If the transaction cannot start, nothing has been written and the progress window was never
  // opened.
  if (!guarda.ativa()) return falhou(QStringLiteral("início da transação"));
  if (progresso) {
    progresso->inicia(QStringLiteral("Aguarde... Gravando Extrato"));
    progresso->percentual(1);
  }
  int ultimoPercentual = 1;
  // Index 0 is the header record that registros() puts first, so the loop starts at 1. With only
  // the header in the list, ultimo is 0 and the loop body never runs.
  const int ultimo = int(registros.size()) - 1;
  for (int i = 1; i <= ultimo; ++i) {
    const RegistroExtrato& reg = registros.at(i);
    // registros() puts every range record before any transaction, so the deletions are done before
    // rows in those ranges are looked up and inserted again.
    if (reg.tipo == Tipo::Periodo) {
      const auto res =
          banco.executa(QStringLiteral("DELETE * from tbExtratoCC  WHERE Banco= ? AND AgeConta= ? "
                                       "AND Data BETWEEN ? AND ?"),
                        {reg.banco, reg.ageConta, reg.data, reg.dataFinal}, false);
      if (!res.ok()) return falhou(QStringLiteral("exclusão do período"));
      r.excluidos += int(res.linhas);
    } else if (reg.tipo == Tipo::Lancamento || reg.tipo == Tipo::Saldo) {
      // Bank, account, day and key identify a row; the lookup decides between insert and update.
      const QVariantList chave{reg.banco, reg.ageConta, reg.data, reg.seq};
      const auto rs = banco.consulta(
          QStringLiteral("Select Banco from tbExtratoCC  WHERE Banco= ? AND AgeConta= ? "
                         "AND Data= ? AND Seq= ?"),
          chave, false);
      if (!rs) return falhou(QStringLiteral("consulta do lançamento"));
      // The lookup returned no row, so this is a new transaction.
      if (rs->Fim()) {
        const auto res = banco.executa(
            QStringLiteral("Insert INTO tbExtratoCC "
                           "(Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato)"
                           " VALUES (?,?,?,?,?,?,?,?)"),
            {reg.banco, reg.ageConta, reg.data, reg.seq, valorFormaSimples(reg.valor), reg.numChq,
             reg.descricao, valorFormaSimples(reg.saldo)},
            false);
        if (!res.ok()) return falhou(QStringLiteral("inclusão do lançamento"));
        ++r.incluidos;
      } else {
        // A transaction found again (a line outside the cleared range, or a
        // second import) is written as a new one would be, so importing a
        // file twice leaves the rows of importing it once; the balance
        // record writes the grouped form and the balance.
        const bool saldo = reg.tipo == Tipo::Saldo;
        const QString valor = saldo ? valorFormaAgrupada(reg.valor) : valorFormaSimples(reg.valor);
        QString sql = QStringLiteral("Update tbExtratoCC SET  Valor =?, NumChq =?,");
        QVariantList valores{valor, reg.numChq};
        // Transaction records never set saldo, so they keep the default value and leave
        // SaldoExtrato as stored.
        if (reg.saldo != Moeda()) {
          sql += QStringLiteral(" SaldoExtrato =?,");
          valores << valorFormaAgrupada(reg.saldo);
        }
        sql +=
            QStringLiteral(" Descricao =? WHERE Banco= ? AND AgeConta= ? AND Data= ? AND Seq= ?");
        // chave is appended as a list, so its four values fill the WHERE placeholders in order.
        valores << reg.descricao << chave;
        const auto res = banco.executa(sql, valores, false);
        if (!res.ok()) return falhou(QStringLiteral("alteração do lançamento"));
        // A balance record repeats the transaction written just before it, so it is not counted a
        // second time.
        if (!saldo) ++r.alterados;
      }
    }
    if (progresso) {
      // Maps i in 1..ultimo onto 1..99; for example, i = 50 of ultimo = 200 gives 24. The cancel
      // check below therefore runs only when this percent rises.
      const int p = qMax(1, int(qint64(i) * 99 / qMax(1, ultimo)));
      if (p > ultimoPercentual) {
        ultimoPercentual = p;
        progresso->percentual(p);
        if (progresso->cancelado()) {
          r.erro = QStringLiteral("Importação cancelada; nada foi importado.");
          r.incluidos = r.alterados = r.excluidos = 0;
          progresso->termina();
          return r;
        }
      }
    }
  }
  if (!guarda.confirma()) return falhou(QStringLiteral("confirmação da transação"));
  if (progresso) progresso->termina();
  r.ok = true;
  return r;
}

}  // namespace zuq
