// zuq-cli commands of the payroll rate tables: the set in force on a day, the
// dates of a table, the save and the delete of a date's set.
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "expenses/CadastroTabelaFolha.h"
#include "util/DiaSerial.h"

namespace zuq::cli {

namespace {

// Trims and lowercases before comparing, so " INSS " and "Irf" are accepted. Any other text gives
// an empty optional, which every command here turns into the tipoDesconhecido refusal.
std::optional<TipoTabelaFolha> leTipo(const QString& texto) {
  const QString t = texto.trimmed().toLower();
  if (t == QLatin1String("inss")) return TipoTabelaFolha::INSS;
  if (t == QLatin1String("irf")) return TipoTabelaFolha::IRF;
  if (t == QLatin1String("diversas")) return TipoTabelaFolha::Diversas;
  return std::nullopt;
}

// The refusal shared by the four commands for an unrecognised table name. It returns whatever
// status recusa produces, so callers can return it directly as the command's exit status.
int tipoDesconhecido(ContextoCli& cli, const QString& texto) {
  return recusa(cli,
                QStringLiteral("Tabela desconhecida: %1 (use inss, irf ou diversas).").arg(texto));
}

// The refusal shared for a date argument that leDataArgumento rejects. The message echoes the text
// as typed.
int dataInvalida(ContextoCli& cli, const QString& texto) {
  return recusa(cli, QStringLiteral("Data inválida: %1 (use DD/MM/AAAA).").arg(texto));
}

// Writes one row per band, and each row repeats the set's date. The rate column goes through
// textoMoeda with a second argument of 3, unlike the other money columns.
void escreveINSS(SaidaTabela& t, const TabelaINSS& tabela) {
  t.cabecalho({QStringLiteral("Data"), QStringLiteral("De"), QStringLiteral("Ate"),
               QStringLiteral("Aliquota"), QStringLiteral("Teto")});
  for (const auto& f : tabela.faixas)
    t.linha({textoDiaSerial(tabela.data), textoMoeda(f.de), textoMoeda(f.ate),
             textoMoeda(f.aliquota, 3), textoMoeda(f.teto)});
}

void escreveIRF(SaidaTabela& t, const TabelaIRF& tabela) {
  t.cabecalho({QStringLiteral("Data"), QStringLiteral("AcimaDe"), QStringLiteral("Ate"),
               QStringLiteral("Aliquota"), QStringLiteral("Deduzir")});
  for (const auto& f : tabela.faixas)
    t.linha({textoDiaSerial(tabela.data), textoMoeda(f.acimaDe), textoMoeda(f.ate),
             textoMoeda(f.aliquota, 3), textoMoeda(f.deduzir)});
}

// Takes the optional itself because Diversas is a single row. The header is written before the
// check, so an empty optional prints a header with no row.
void escreveDiversas(SaidaTabela& t, const std::optional<TabelaDiversas>& tabela) {
  t.cabecalho({QStringLiteral("Data"), QStringLiteral("FGTS"), QStringLiteral("QtdDepend"),
               QStringLiteral("DeduzDepend"), QStringLiteral("PGBL")});
  if (tabela)
    t.linha({textoDiaSerial(tabela->data), textoMoeda(tabela->fgts),
             textoNumeroSimples(tabela->qtdDepend), textoMoeda(tabela->deduzDepend),
             textoMoeda(tabela->pgbl)});
}

// Expects exactly the table name and a date. Both are checked before comContexto is called, so bad
// input is refused without ever reaching the system context.
int tabela(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  const auto tipo = leTipo(args.at(0));
  if (!tipo) return tipoDesconhecido(cli, args.at(0));
  const auto dia = leDataArgumento(args.at(1));
  if (!dia) return dataInvalida(cli, args.at(1));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // The lookups take the day as a DiaSerial serial number, not as a QDate.
    const int serial = DiaSerial::deData(*dia);
    // Built once, before the switch, so each of the three branches uses the same "nothing in
    // force" refusal when its lookup returns empty.
    const QString nenhuma =
        QStringLiteral("Não há %1 em vigor em %2.").arg(tituloTabelaFolha(*tipo), textoData(*dia));
    SaidaTabela t(cli.saida);
    // Each branch returns from the lambda on an empty lookup, so the table is written only when a
    // set exists.
    switch (*tipo) {
      case TipoTabelaFolha::INSS: {
        const auto v = tabelaINSSVigente(ctx, serial);
        if (!v) return recusa(cli, nenhuma);
        escreveINSS(t, *v);
        break;
      }
      case TipoTabelaFolha::IRF: {
        const auto v = tabelaIRFVigente(ctx, serial);
        if (!v) return recusa(cli, nenhuma);
        escreveIRF(t, *v);
        break;
      }
      case TipoTabelaFolha::Diversas: {
        const auto v = tabelaDiversasVigente(ctx, serial);
        if (!v) return recusa(cli, nenhuma);
        escreveDiversas(t, v);
        break;
      }
    }
    return 0;
  });
}

int tabelaDatas(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  const auto tipo = leTipo(args.at(0));
  if (!tipo) return tipoDesconhecido(cli, args.at(0));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    bool ok = false;
    // On failure the command returns status 1 and writes no refusal text here. On success it
    // prints one row per serial, in the order datasTabelaFolha returns them.
    const QList<int> datas = datasTabelaFolha(ctx, *tipo, true, &ok);
    if (!ok) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Data")});
    for (int d : datas) t.linha({textoDiaSerial(d)});
    return 0;
  });
}

// Splits each argument line on ';' into its cells. For example "0;1412,00;7,5" gives three cells.
// An empty line still gives one empty cell, because QString::split keeps empty parts by default.
QList<QStringList> celulasDasLinhas(const QStringList& linhas) {
  QList<QStringList> r;
  for (const QString& l : linhas) r.append(l.split(QLatin1Char(';')));
  return r;
}

// The arguments are the table name, the date, then the rows. For INSS the first row after the date
// is the ceiling and is removed before splitting. For example "inss DD/MM/AAAA 7786,02 0;1412;7,5"
// gives teto "7786,02" and one band line.
int gravarTabela(const QStringList& args, ContextoCli& cli) {
  if (args.size() < 2) return usoErrado(cli);
  const auto tipo = leTipo(args.at(0));
  if (!tipo) return tipoDesconhecido(cli, args.at(0));
  const auto dia = leDataArgumento(args.at(1));
  if (!dia) return dataInvalida(cli, args.at(1));
  const int serial = DiaSerial::deData(*dia);
  QStringList linhas = args.mid(2);
  QString teto;
  // INSS with nothing after the date is refused as misuse, since there would be no ceiling to
  // take.
  if (*tipo == TipoTabelaFolha::INSS) {
    if (linhas.isEmpty()) return usoErrado(cli);
    teto = linhas.takeFirst();
  }
  // Checked before the context is opened. Zero lines is still allowed and reaches
  // tabelaDiversasDasCelulas as an empty cell list.
  if (*tipo == TipoTabelaFolha::Diversas && linhas.size() > 1)
    return recusa(cli, QStringLiteral("A Tabela Diversas tem uma só linha."));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    SaidaTabela t(cli.saida);
    QString erro;
    bool gravou = false;
    switch (*tipo) {
      case TipoTabelaFolha::INSS: {
        TabelaINSS tabela;
        // The parser fills the table by reference and returns an error text, where empty means the
        // cells were accepted. Nothing is saved when it returns text.
        erro = tabelaINSSDasCelulas(serial, celulasDasLinhas(linhas), teto, tabela);
        if (!erro.isEmpty()) return recusa(cli, erro);
        gravou = gravaTabelaINSS(ctx, tabela);
        // After a successful save the set is read back by the same serial and printed, so the
        // output shows what is stored rather than what was typed.
        if (gravou) escreveINSS(t, leTabelaINSS(ctx, serial));
        break;
      }
      case TipoTabelaFolha::IRF: {
        TabelaIRF tabela;
        erro = tabelaIRFDasCelulas(serial, celulasDasLinhas(linhas), tabela);
        if (!erro.isEmpty()) return recusa(cli, erro);
        gravou = gravaTabelaIRF(ctx, tabela);
        if (gravou) escreveIRF(t, leTabelaIRF(ctx, serial));
        break;
      }
      case TipoTabelaFolha::Diversas: {
        TabelaDiversas tabela;
        // Diversas has only one row, so the first line is split directly instead of going through
        // celulasDasLinhas.
        erro = tabelaDiversasDasCelulas(
            serial, linhas.isEmpty() ? QStringList() : linhas.first().split(QLatin1Char(';')),
            tabela);
        if (!erro.isEmpty()) return recusa(cli, erro);
        gravou = gravaTabelaDiversas(ctx, tabela);
        if (gravou) escreveDiversas(t, leTabelaDiversas(ctx, serial));
        break;
      }
    }
    // A failed save returns status 1, and this code writes no refusal text for it.
    return gravou ? 0 : 1;
  });
}

int excluirTabela(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  const auto tipo = leTipo(args.at(0));
  if (!tipo) return tipoDesconhecido(cli, args.at(0));
  const auto dia = leDataArgumento(args.at(1));
  if (!dia) return dataInvalida(cli, args.at(1));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // excluiTabelaFolha returns the number of rows removed, and a negative value means failure.
    // Zero is a success and prints 0.
    const int linhas = excluiTabelaFolha(ctx, *tipo, DiaSerial::deData(*dia));
    if (linhas < 0) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Linhas")});
    t.linha({QString::number(linhas)});
    return 0;
  });
}

}  // namespace

// Each entry holds the command name, its usage text, its help text and its handler, in the order
// the four commands are listed.
QList<DefinicaoComando> comandosTabelasFolha() {
  return {
      {QStringLiteral("tabela"), QStringLiteral("inss|irf|diversas DD/MM/AAAA"),
       QStringLiteral("Mostra a tabela da folha de pagamento em vigor no dia (a de maior data "
                      "até ele)."),
       tabela},
      {QStringLiteral("tabela-datas"), QStringLiteral("inss|irf|diversas"),
       QStringLiteral("Lista as datas cadastradas de uma tabela da folha de pagamento."),
       tabelaDatas},
      {QStringLiteral("gravar-tabela"),
       QStringLiteral("inss|irf|diversas DD/MM/AAAA [TETO] LINHA..."),
       QStringLiteral("Grava as faixas de uma data (cada LINHA com as células separadas por "
                      "\";\"; inss: TETO e até 4 \"DE;ATE;ALIQ\"; irf: até 5 "
                      "\"ACIMA;ATE;ALIQ;DEDUZIR\"; diversas: \"FGTS;DEPEND;DEDUZ;PGBL\") e "
                      "mostra o que ficou gravado."),
       gravarTabela},
      {QStringLiteral("excluir-tabela"), QStringLiteral("inss|irf|diversas DD/MM/AAAA"),
       QStringLiteral("Exclui as faixas de uma data de uma tabela da folha de pagamento."),
       excluirTabela},
  };
}

}  // namespace zuq::cli
