/*
 * Loads and saves one month of the ledger: expense lines, payroll rows, income lines with the
 * month's balance, and their drop-down lists. Loading fills a MovimentoMes through private
 * readers. Saving first validates, then, inside one transaction, journals the month, deletes its
 * stored rows and inserts every line held in memory. After a confirmed save, post-save helpers run
 * on the lines and the month's terms are read again, so the caller keeps using the same
 * MovimentoMes.
 */
#include "expenses/MovimentoMes.h"

#include "data/BancoDados.h"
#include "data/DiarioGravacao.h"
#include "data/TransacaoGuarda.h"
#include "expenses/AssinaturaMes.h"
#include "expenses/ChaveMes.h"
#include "expenses/FolhaPagamento.h"
#include "expenses/OrdemLinhas.h"

#include <QHash>
#include <QSet>

namespace zuq {

namespace {

// Null gives a default Moeda, and so does text that fails to parse as Moeda text; any other value
// goes through double.
Moeda moedaDe(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return Moeda::deTexto(v.toString()).value_or(Moeda());
  return Moeda::deDouble(v.toDouble());
}

// Null reads as 0; any other value goes through double and is truncated toward zero.
int inteiroDe(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }

// A note stored as the single space that stands for "none".
QString observacaoDe(const QVariant& v) {
  const QString t = v.toString();
  return t == QLatin1String(" ") ? QString() : t;
}

// Inverse of observacaoDe: an empty note is written as one space, and reading it back gives empty
// again.
QString observacaoParaGravar(const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; }

// Both queries run before either list is cleared, so a failed query leaves the previous lists in
// place. The expense list also includes inactive expenses that have lines in this month. Columns
// are read by position: description 0 and code 1 for expenses, code 0 and description 1 for types.
bool leListas(BancoDados& banco, MovimentoMes& mes, bool exibeErro) {
  auto despesas = banco.consulta(
      QStringLiteral("SELECT DescDespesa, CodDespesa From tbCadVuvovize WHERE DespesaAtiva=true OR "
                     "CodDespesa in (Select distinct CodDespesa from tbMovDesp WHERE AnoMes=?) "
                     "Order by DescDespesa"),
      {mes.anoMes}, exibeErro);
  if (!despesas) return false;
  auto tipos = banco.consulta(
      QStringLiteral("SELECT CodTipo, DescTipo From tbTipoPgtoDesp WHERE TipoAtivo=true"), {},
      exibeErro);
  if (!tipos) return false;
  mes.listaDespesas.clear();
  for (int l = 0; l < despesas->quantidadeLinhas(); ++l) {
    const int cod = inteiroDe(despesas->valor(l, 1));
    mes.listaDespesas.append({cod, textoDespesa(despesas->valor(l, 0).toString(), cod)});
  }
  mes.listaTipos.clear();
  for (int l = 0; l < tipos->quantidadeLinhas(); ++l) {
    const int cod = inteiroDe(tipos->valor(l, 0));
    mes.listaTipos.append({cod, textoTipoPgto(cod, tipos->valor(l, 1).toString())});
  }
  return true;
}

bool leDespesas(BancoDados& banco, MovimentoMes& mes, bool exibeErro) {
  // Columns are looked up by name because MovDesp.* fixes no order.
  auto rs = banco.consulta(
      QStringLiteral("SELECT MovDesp.*, Tipo.DescTipo, CadDesp.DescDespesa FROM (tbMovDesp MovDesp "
                     "LEFT JOIN tbTipoPgtoDesp Tipo ON MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN "
                     "tbCadVuvovize CadDesp ON MovDesp.CodDespesa = CadDesp.CodDespesa WHERE "
                     "MovDesp.AnoMes=?"),
      {mes.anoMes}, exibeErro);
  if (!rs) return false;
  const int cCod = rs->indiceColuna(QStringLiteral("CodDespesa"));
  const int cItem = rs->indiceColuna(QStringLiteral("ItemDesp"));
  const int cPrev = rs->indiceColuna(QStringLiteral("DespPrevista"));
  const int cDataDesp = rs->indiceColuna(QStringLiteral("DataDespesa"));
  const int cVenc = rs->indiceColuna(QStringLiteral("DiaVenc"));
  const int cValor = rs->indiceColuna(QStringLiteral("ValorDespesa"));
  const int cPgto = rs->indiceColuna(QStringLiteral("DataPgto"));
  const int cTipo = rs->indiceColuna(QStringLiteral("CodTipo"));
  const int cObs = rs->indiceColuna(QStringLiteral("ObsMovimento"));
  const int cNome = rs->indiceColuna(QStringLiteral("NomeImgComprovante"));
  const int cImg = rs->indiceColuna(QStringLiteral("imgComprovante"));
  const int cDescTipo = rs->indiceColuna(QStringLiteral("DescTipo"));
  const int cDescDesp = rs->indiceColuna(QStringLiteral("DescDespesa"));
  QList<LinhaDespesa> linhas;
  linhas.reserve(rs->quantidadeLinhas());
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    LinhaDespesa d;
    d.codDespesa = inteiroDe(rs->valor(l, cCod));
    // The description comes from the left join, so a code missing from the catalogue still gets a
    // text ending in that code.
    d.despesa = textoDespesa(rs->valor(l, cDescDesp).toString(), d.codDespesa);
    d.item = inteiroDe(rs->valor(l, cItem));
    d.prevista = rs->valor(l, cPrev).toBool();
    d.dataDespesa = inteiroDe(rs->valor(l, cDataDesp));
    d.dataVenc = inteiroDe(rs->valor(l, cVenc));
    d.valor = moedaDe(rs->valor(l, cValor));
    d.dataPgto = inteiroDe(rs->valor(l, cPgto));
    // A line stored without a type shows a blank type.
    d.codTipo = inteiroDe(rs->valor(l, cTipo));
    if (d.codTipo != 0) d.tipo = textoTipoPgto(d.codTipo, rs->valor(l, cDescTipo).toString());
    d.observacao = observacaoDe(rs->valor(l, cObs));
    d.nomeComprovante = rs->valor(l, cNome).toString().trimmed();
    // The receipt bytes are kept exactly as read, so a later save writes them back unchanged.
    d.comprovante = rs->valor(l, cImg).toByteArray();
    linhas.append(std::move(d));
  }
  LocalizaInicioDespPagas(linhas);
  // The signature is read only after all lines are parsed, and an empty one counts as failure.
  // mes.despesas is replaced only after that succeeds, so a failed load keeps the old lines.
  mes.assinaturaDespesas = assinaturaDespesasGravadas(banco, mes.anoMes, exibeErro);
  if (mes.assinaturaDespesas.isEmpty()) return false;
  mes.despesas = std::move(linhas);
  return true;
}

bool leReceitas(BancoDados& banco, MovimentoMes& mes, bool exibeErro) {
  // Kind 1 is the balance and is kept out of the kind list.
  auto tipos =
      banco.consulta(QStringLiteral("SELECT * from tbCadReceita WHERE CodRec <> 1"), {}, exibeErro);
  if (!tipos) return false;
  mes.listaTiposReceita.clear();
  const int cCod = tipos->indiceColuna(QStringLiteral("CodRec"));
  const int cTipo = tipos->indiceColuna(QStringLiteral("TipoRec"));
  const int cDesc = tipos->indiceColuna(QStringLiteral("DescRec"));
  for (int l = 0; l < tipos->quantidadeLinhas(); ++l) {
    const int cod = inteiroDe(tipos->valor(l, cCod));
    mes.listaTiposReceita.append({cod, textoTipoReceita(tipos->valor(l, cTipo).toString(),
                                                        tipos->valor(l, cDesc).toString(), cod)});
  }

  auto folha =
      banco.consulta(QStringLiteral("SELECT * FROM tbMovFolhaPgto WHERE AnoMes=? ORDER BY Item"),
                     {mes.anoMes}, exibeErro);
  if (!folha) return false;
  auto receitas = banco.consulta(
      QStringLiteral("SELECT MovRec.CodRec as CodRece, MovRec.CodReceita, MovRec.DataPgto, "
                     "MovRec.ValorReceita, MovRec.ObsMovReceita, CadRec.DescRec, CadRec.TipoRec "
                     "FROM tbMovReceita MovRec Left Join tbCadReceita CadRec on CadRec.CodRec = "
                     "MovRec.CodRec WHERE AnoMes=?"),
      {mes.anoMes}, exibeErro);
  if (!receitas) return false;
  if (!mes.tabelas.carrega(banco, exibeErro)) return false;

  // There are always LinhasFolha rows. Stored rows fill them in Item order, a shorter month leaves
  // the rest at their defaults, and stored rows beyond that count are not read.
  mes.folha = QList<LinhaFolha>(LinhasFolha);
  for (int l = 0; l < folha->quantidadeLinhas() && l < LinhasFolha; ++l) {
    auto campo = [&](const char* nome) {
      return folha->valor(l, folha->indiceColuna(QString::fromLatin1(nome)));
    };
    LinhaFolha& f = mes.folha[l];
    f.descricao = campo("Descricao").toString();
    f.data = inteiroDe(campo("Data"));
    f.bruto = moedaDe(campo("ValorBrtuo"));
    f.horaExtra = moedaDe(campo("ValorHExtra"));
    f.liquido = moedaDe(campo("ValorLiquido"));
    f.calculaInssPgbl = campo("CalculaINSSPGBL").toBool();
  }
  // The stored net pay is shown as stored; the other columns follow the
  // tables in force now.
  for (auto& f : mes.folha) CalculaFolhaPagto(f, mes.tabelas, false);

  mes.saldo = {};
  mes.receitas.clear();
  for (int l = 0; l < receitas->quantidadeLinhas(); ++l) {
    // Columns by position in the select: 0 kind, 1 item, 2 payment date, 3 value, 4 note, 5 kind
    // description, 6 kind letter.
    const int cod = inteiroDe(receitas->valor(l, 0));
    const int data = inteiroDe(receitas->valor(l, 2));
    const Moeda valor = moedaDe(receitas->valor(l, 3));
    // Kind 1 rows hold the balance; if there are several, the last one read wins.
    if (cod == 1) {
      mes.saldo = {data, valor};
      continue;
    }
    LinhaReceita r;
    r.item = inteiroDe(receitas->valor(l, 1));
    r.codRec = cod;
    // Kind 0 means no kind was chosen, so the description and letter stay empty.
    if (cod != 0) {
      r.tipoRec = receitas->valor(l, 6).toString().trimmed().toUpper();
      r.descricao = textoTipoReceita(r.tipoRec, receitas->valor(l, 5).toString(), cod);
    }
    r.dataPgto = data;
    r.valor = valor;
    r.observacao = observacaoDe(receitas->valor(l, 4));
    mes.receitas.append(r);
  }
  // A blank line with the next free item is added only when the query returned no rows at all,
  // balance included.
  if (receitas->quantidadeLinhas() == 0) {
    LinhaReceita nova;
    nova.item = proximoItemReceita(mes.receitas);
    mes.receitas.append(nova);
  }
  ordenaReceitasCarga(mes.receitas);
  return true;
}

// The same two result shapes as in the generator: refused by the checks, or failed in the database
// with its error.
ResultadoGravacao recusa(const QString& mensagem) {
  ResultadoGravacao r;
  r.validacao = true;
  r.mensagem = mensagem;
  return r;
}

ResultadoGravacao falhaBanco(BancoDados& banco) {
  ResultadoGravacao r;
  r.numeroErro = qint64(banco.dados().ultimoErro());
  r.mensagem = banco.dados().ultimaMensagem();
  return r;
}

// A key shorter than four characters, or with no positive year, asks for the year; any other key
// that ChaveMes rejects asks for the month.
QString validaChave(const QString& anoMes) {
  if (anoMes.size() < 4 || ChaveMes::ano(anoMes) <= 0) return MensagemInformeAno;
  if (!ChaveMes::valida(anoMes)) return MensagemInformeMes;
  return {};
}

}  // namespace

bool atualizaTermosMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro) {
  return leTermosBancoMes(banco, mes.anoMes, mes.termos, exibeErro);
}

bool carregaDespesasMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro) {
  // Runs in this order and stops at the first failure, leaving fields that earlier steps already
  // set.
  return leListas(banco, mes, exibeErro) && leDespesas(banco, mes, exibeErro) &&
         atualizaTermosMes(banco, mes, exibeErro);
}

bool carregaReceitasMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro) {
  return leReceitas(banco, mes, exibeErro) && atualizaTermosMes(banco, mes, exibeErro);
}

// A fresh month is returned only if every reader succeeds; any failure returns nothing, so no
// half-loaded month reaches the caller.
std::optional<MovimentoMes> carregaMes(BancoDados& banco, const QString& anoMes, bool exibeErro) {
  MovimentoMes mes;
  mes.anoMes = anoMes;
  if (!leListas(banco, mes, exibeErro) || !leDespesas(banco, mes, exibeErro) ||
      !leReceitas(banco, mes, exibeErro) || !atualizaTermosMes(banco, mes, exibeErro))
    return std::nullopt;
  return mes;
}

// Blank expenses are checked across all lines before duplicates, so a blank line is reported even
// when a repeat comes earlier.
QString validaDespesas(const QList<LinhaDespesa>& linhas) {
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas.at(i).semDespesa())
      return QStringLiteral("Não poderá ter despesa em branco!\nNão há despesa na linha: %1")
          .arg(i + 1);
  QHash<QPair<int, int>, int> vistos;
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaDespesa& l = linhas.at(i);
    const auto chave = qMakePair(l.codDespesa, l.item);
    if (auto it = vistos.constFind(chave); it != vistos.constEnd())
      return QStringLiteral(
                 "A despesa %1 com o item %2 se repete na linha: %3 (já está na linha: %4)")
          .arg(l.despesa)
          .arg(l.item)
          .arg(i + 1)
          .arg(*it + 1);
    vistos.insert(chave, i);
  }
  return {};
}

QString validaReceitas(const QList<LinhaReceita>& linhas) {
  QHash<int, int> vistos;
  for (int i = 0; i < linhas.size(); ++i) {
    const int item = linhas.at(i).item;
    // Item 1 belongs to the balance row, which is written separately, so income lines need items
    // of 2 or more.
    if (item < 2)
      return QStringLiteral("Item de receita inválido na linha: %1 (o item 1 é o do saldo)")
          .arg(i + 1);
    if (auto it = vistos.constFind(item); it != vistos.constEnd())
      return QStringLiteral("O item %1 de receita se repete na linha: %2 (já está na linha: %3)")
          .arg(item)
          .arg(i + 1)
          .arg(*it + 1);
    vistos.insert(item, i);
  }
  return {};
}

ResultadoGravacao gravaDespesasMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro) {
  // Both checks run before the transaction opens, so a refusal writes nothing.
  if (QString m = validaChave(mes.anoMes); !m.isEmpty()) return recusa(m);
  if (QString m = validaDespesas(mes.despesas); !m.isEmpty()) return recusa(m);
  {
    TransacaoGuarda guarda(banco, exibeErro);
    if (!guarda.ativa()) return falhaBanco(banco);
    // Receipts saved again unchanged are not copied into the undo journal.
    QList<QByteArray> comprovantes;
    for (const LinhaDespesa& l : mes.despesas)
      if (!l.comprovante.isEmpty()) comprovantes << l.comprovante;
    // The month is journalled before its rows are deleted, inside the same transaction as the
    // replacement.
    if (!DiarioGravacao::registra(banco, LivroGravacao::Despesas, mes.anoMes, 0, exibeErro,
                                  comprovantes))
      return falhaBanco(banco);
    // Saving replaces the whole month: every stored line is deleted and each line in memory is
    // inserted again, so lines removed from the grid disappear.
    if (!banco
             .executa(QStringLiteral("Delete * from tbMovDesp WHERE AnoMes=?"), {mes.anoMes},
                      exibeErro)
             .ok())
      return falhaBanco(banco);
    const QString insere = QStringLiteral(
        "Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DespPrevista, DataDespesa, DiaVenc, "
        "ValorDespesa, DataPgto, CodTipo, ObsMovimento, NomeImgComprovante, imgComprovante) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const LinhaDespesa& l : mes.despesas) {
      const QString nome = l.nomeComprovante.trimmed();
      // The value goes in as two-place text, and a line without a receipt stores null instead of
      // empty bytes.
      const QVariantList valores{mes.anoMes,
                                 l.codDespesa,
                                 l.item,
                                 l.prevista,
                                 l.dataDespesa,
                                 l.dataVenc,
                                 l.valor.formata(2),
                                 l.dataPgto,
                                 l.codTipo,
                                 observacaoParaGravar(l.observacao),
                                 nome,
                                 l.comprovante.isEmpty() ? QVariant() : QVariant(l.comprovante)};
      if (!banco.executa(insere, valores, exibeErro).ok()) return falhaBanco(banco);
    }
    // The signature is recomputed inside the transaction after the inserts and must be non-empty
    // before confirming; mes keeps it only once the commit succeeds.
    const QByteArray assinatura = assinaturaDespesasGravadas(banco, mes.anoMes, exibeErro);
    if (assinatura.isEmpty() || !guarda.confirma()) return falhaBanco(banco);
    mes.assinaturaDespesas = assinatura;
  }
  ResultadoGravacao r;
  r.ok = true;
  r.linhas = int(mes.despesas.size());
  // These run only after a confirmed save; the count is the number of lines written.
  LocalizaInicioDespPagas(mes.despesas);
  leTermosDespesas(banco, mes.anoMes, mes.termos, exibeErro);
  return r;
}

ResultadoGravacao gravaReceitasMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro) {
  if (QString m = validaChave(mes.anoMes); !m.isEmpty()) return recusa(m);
  if (QString m = validaReceitas(mes.receitas); !m.isEmpty()) return recusa(m);
  {
    TransacaoGuarda guarda(banco, exibeErro);
    if (!guarda.ativa()) return falhaBanco(banco);
    if (!DiarioGravacao::registra(banco, LivroGravacao::Receitas, mes.anoMes, 0, exibeErro))
      return falhaBanco(banco);
    // Payroll rows are replaced the same way. Each is numbered by its position, from 1 to the row
    // count, blank rows included.
    if (!banco
             .executa(QStringLiteral("Delete * from tbMovFolhaPgto WHERE AnoMes=?"), {mes.anoMes},
                      exibeErro)
             .ok())
      return falhaBanco(banco);
    const QString insereFolha = QStringLiteral(
        "Insert INTO tbMovFolhaPgto (AnoMes,Item,Descricao,ValorBrtuo,ValorHExtra,ValorLiquido,"
        "CalculaINSSPGBL,Data) VALUES (?,?,?,?,?,?,?,?)");
    for (int i = 0; i < mes.folha.size(); ++i) {
      const LinhaFolha& f = mes.folha.at(i);
      // Payroll money goes in as numbers, while the income values below go in as two-place text.
      if (!banco
               .executa(insereFolha,
                        {mes.anoMes, i + 1, f.descricao.trimmed(), f.bruto.toDouble(),
                         f.horaExtra.toDouble(), f.liquido.toDouble(), f.calculaInssPgbl, f.data},
                        exibeErro)
               .ok())
        return falhaBanco(banco);
    }
    if (!banco
             .executa(QStringLiteral("Delete * from tbMovReceita WHERE AnoMes=?"), {mes.anoMes},
                      exibeErro)
             .ok())
      return falhaBanco(banco);
    const QString insere = QStringLiteral(
        "Insert INTO tbMovReceita (AnoMes, CodReceita, DesReceita, ValorReceita, DataPgto, "
        "ObsMovReceita, CodRec) VALUES (?,?,?,?,?,?,?)");
    // When the save passes its checks, the balance is always written as item 1 of kind 1, before
    // the income lines, even when it is zero.
    if (!banco
             .executa(insere,
                      {mes.anoMes, 1, QString(), mes.saldo.valor.formata(2), mes.saldo.data,
                       QStringLiteral(" "), 1},
                      exibeErro)
             .ok())
      return falhaBanco(banco);
    for (const LinhaReceita& l : mes.receitas) {
      if (!banco
               .executa(insere,
                        {mes.anoMes, l.item, QStringLiteral(" "), l.valor.formata(2), l.dataPgto,
                         observacaoParaGravar(l.observacao), l.codRec},
                        exibeErro)
               .ok())
        return falhaBanco(banco);
    }
    if (!guarda.confirma()) return falhaBanco(banco);
  }
  ResultadoGravacao r;
  r.ok = true;
  r.linhas = int(mes.receitas.size());
  ordenaReceitasGravacao(mes.receitas);
  leTermosReceitas(banco, mes.anoMes, mes.termos, exibeErro);
  return r;
}

// Sums the net pay of every payroll row, blank ones included.
Moeda totalFolha(const MovimentoMes& mes) {
  Moeda total;
  for (const auto& f : mes.folha) total += f.liquido;
  return total;
}

}  // namespace zuq
