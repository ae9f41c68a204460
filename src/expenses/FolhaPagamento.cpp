#include "expenses/FolhaPagamento.h"

#include "expenses/RegrasFolhaAtuais.h"

#include <algorithm>

namespace zuq {

namespace {

// n / d rounded half to even.
int64_t divideParaPar(__int128 n, __int128 d) {
  __int128 q = n / d;
  __int128 r = n % d;
  if (r < 0) r = -r;
  const int sinal = n < 0 ? -1 : 1;
  if (2 * r > d || (2 * r == d && (q % 2) != 0)) q += sinal;
  return int64_t(q);
}

// n / d rounded half to even, as a count of centavos.
Moeda centavosPar(__int128 n, __int128 d) { return Moeda::deCentavos(divideParaPar(n, d)); }

// The progressive INSS (rules since March 2020): each rate applies to the
// slice of the pay inside its band, up to the last band's upper bound; the
// sum is rounded once, to the centavo, and capped by the largest
// contribution (ValorLimiteContrib). Rows without an upper bound (the
// registry saves empty ones) are no band.
Moeda inssProgressivo(const TabelaINSS& tabela, Moeda total, Moeda* teto) {
  QList<const FaixaINSS*> faixas;
  for (const auto& f : tabela.faixas) {
    if (f.ate > Moeda()) faixas.append(&f);
    if (f.teto > *teto) *teto = f.teto;
  }
  std::stable_sort(faixas.begin(), faixas.end(),
                   [](const FaixaINSS* a, const FaixaINSS* b) { return a->ate < b->ate; });
  __int128 soma = 0;  // ten-thousandths × ten-thousandths of a percent
  Moeda anterior;
  for (const FaixaINSS* f : faixas) {
    const Moeda topo = total < f->ate ? total : f->ate;
    if (topo > anterior)
      soma += __int128((topo - anterior).dezMilesimos()) * f->aliquota.dezMilesimos();
    anterior = f->ate;
    if (total <= f->ate) break;
  }
  // To centavos: / (10^4 × 10^4 × 100) × 100.
  Moeda inss = centavosPar(soma, __int128(Moeda::Escala) * Moeda::Escala);
  if (*teto > Moeda() && inss > *teto) inss = *teto;
  return inss;
}

// The bracket of a taxable base: above its lower bound and not above its
// upper bound. Brackets are contiguous: a base in the gap between one
// bracket's upper bound and the next one's lower bound belongs to the next.
const FaixaIRF* faixaIRF(const TabelaIRF& tabela, Moeda base) {
  QList<const FaixaIRF*> ordem;
  for (const auto& f : tabela.faixas) ordem.append(&f);
  std::stable_sort(ordem.begin(), ordem.end(),
                   [](const FaixaIRF* a, const FaixaIRF* b) { return a->acimaDe < b->acimaDe; });
  for (int i = 0; i < ordem.size(); ++i) {
    Moeda inferior = ordem.at(i)->acimaDe;
    if (i > 0 && ordem.at(i - 1)->ate < inferior) inferior = ordem.at(i - 1)->ate;
    if (base > inferior && base <= ordem.at(i)->ate) return ordem.at(i);
  }
  return nullptr;
}

}  // namespace

Moeda percentual(Moeda base, Moeda taxa) {
  const __int128 p = __int128(base.dezMilesimos()) * taxa.dezMilesimos();
  return Moeda::deDezMilesimos(divideParaPar(p, __int128(Moeda::Escala) * 100));
}

Moeda produto(Moeda a, Moeda b) {
  const __int128 p = __int128(a.dezMilesimos()) * b.dezMilesimos();
  return Moeda::deDezMilesimos(divideParaPar(p, Moeda::Escala));
}

std::optional<ResultadoFolha> calculaFolha(int data, Moeda bruto, Moeda horaExtra,
                                           bool calculaInssPgbl, const TabelasFolha& tabelas) {
  ResultadoFolha r;
  r.total = bruto + horaExtra;
  if (data <= 0 || r.total == Moeda()) return std::nullopt;

  // INSS: the bracket that holds the total gives rate and ceiling; above
  // every bracket the ceiling is paid. Tables of the current rules are
  // progressive.
  if (calculaInssPgbl) {
    if (const TabelaINSS* t = tabelas.inss(data); t && tabelaNaRegraAtual(t->data)) {
      r.regraAtualInss = true;
      r.inss = inssProgressivo(*t, r.total, &r.limiteInss);
    } else if (t && !t->faixas.isEmpty()) {
      Moeda aliquota;
      Moeda teto = t->faixas.first().teto;
      for (const auto& f : t->faixas) {
        if (f.de <= r.total && f.ate >= r.total) {
          aliquota = f.aliquota;
          teto = f.teto;
          break;
        }
      }
      r.limiteInss = teto;
      const Moeda contribuicao = percentual(r.total, aliquota);
      r.inss = aliquota == Moeda() || contribuicao > teto ? teto : contribuicao;
    }
  }

  const TabelaIRF* tabelaIrf = tabelas.irf(data);
  r.regraAtualIrf = tabelaIrf && tabelaNaRegraAtual(tabelaIrf->data);
  if (tabelaIrf && !r.regraAtualIrf) {
    if (const FaixaIRF* f = faixaIRF(*tabelaIrf, r.total)) {
      r.aliquotaIr = f->aliquota;
      r.deducaoIr = f->deduzir;
    }
  }

  Moeda qtdDepend, deduzDepend, fgts;
  if (const TabelaDiversas* t = tabelas.diversas(data)) {
    fgts = t->fgts;
    qtdDepend = t->qtdDepend;
    deduzDepend = t->deduzDepend;
    r.pgblPercentual = t->pgbl;
  }
  if (calculaInssPgbl) r.pgbl = percentual(bruto, r.pgblPercentual);

  Moeda deducoes = produto(qtdDepend, deduzDepend);
  if (calculaInssPgbl) deducoes += r.inss + r.pgbl;
  if (r.regraAtualIrf) {
    // The current withholding tax: the simplified discount replaces the
    // legal deductions when larger; the bracket is the one holding the base;
    // then the reduction of 2026 on the gross taxable income.
    const Moeda simplificado = descontoSimplificadoMensal(data);
    const Moeda base = r.total - (simplificado > deducoes ? simplificado : deducoes);
    if (const FaixaIRF* f = faixaIRF(*tabelaIrf, base)) {
      r.aliquotaIr = f->aliquota;
      r.deducaoIr = f->deduzir;
    }
    // base × rate / 100 − deduction exactly (10^-10), rounded once to the
    // centavo.
    const __int128 exato = __int128(base.dezMilesimos()) * r.aliquotaIr.dezMilesimos() -
                           __int128(r.deducaoIr.dezMilesimos()) * Moeda::Escala * 100;
    r.irf = exato > 0 ? centavosPar(exato, __int128(Moeda::Escala) * Moeda::Escala) : Moeda();
    r.irf -= reducaoMensalIrrf(data, r.total, r.irf);
  } else {
    const Moeda base = r.total - deducoes;
    r.irf = percentual(base, r.aliquotaIr) - r.deducaoIr;
    // A withheld tax is never negative.
    if (r.irf < Moeda()) r.irf = Moeda();
  }
  r.fgts = percentual(r.total, fgts);
  r.liquido = r.total - (r.irf + r.pgbl + r.inss);
  return r;
}

bool CalculaFolhaPagto(LinhaFolha& linha, const TabelasFolha& tabelas, bool bCalculaVlLiquido) {
  const auto r =
      calculaFolha(linha.data, linha.bruto, linha.horaExtra, linha.calculaInssPgbl, tabelas);
  if (!r) return false;
  linha.limiteInss = r->limiteInss;
  linha.aliquotaIr = r->aliquotaIr;
  linha.deducaoIr = r->deducaoIr;
  linha.pgblPercentual = r->pgblPercentual;
  linha.regraAtual = r->regraAtualInss || r->regraAtualIrf;
  linha.inss = r->inss;
  linha.pgbl = r->pgbl;
  linha.irf = r->irf;
  linha.fgts = r->fgts;
  // The net pay cell holds what it shows.
  if (bCalculaVlLiquido) linha.liquido = r->liquido.arredonda(2);
  return true;
}

}  // namespace zuq
