#include "expenses/FolhaPagamento.h"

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
  // every bracket the ceiling is paid.
  if (calculaInssPgbl) {
    if (const TabelaINSS* t = tabelas.inss(data); t && !t->faixas.isEmpty()) {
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

  if (const TabelaIRF* t = tabelas.irf(data)) {
    if (const FaixaIRF* f = faixaIRF(*t, r.total)) {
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

  Moeda base = r.total - produto(qtdDepend, deduzDepend);
  if (calculaInssPgbl) base -= r.inss + r.pgbl;
  r.irf = percentual(base, r.aliquotaIr) - r.deducaoIr;
  // A withheld tax is never negative.
  if (r.irf < Moeda()) r.irf = Moeda();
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
  linha.inss = r->inss;
  linha.pgbl = r->pgbl;
  linha.irf = r->irf;
  linha.fgts = r->fgts;
  // The net pay cell holds what it shows.
  if (bCalculaVlLiquido) linha.liquido = r->liquido.arredonda(2);
  return true;
}

}  // namespace zuq
