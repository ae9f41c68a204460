#include "shopping/CotacaoMercadoBanco.h"

#include "data/BancoDados.h"
#include "data/FuncoesJet.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "util/DiaSerial.h"

namespace zuq {

QStringList PreencheEventos(BancoDados& banco) {
  QStringList eventos;
  auto rs =
      banco.consulta(QStringLiteral("SELECT distinct(Evento) from tbMovMercado Order by Evento"));
  for (int i = 0; rs && i < rs->quantidadeLinhas(); ++i) eventos << rs->valor(i, 0).toString();
  if (eventos.isEmpty()) eventos << eventoPadrao();
  return eventos;
}

QList<CotacaoMercado::Produto> CarregaProdutoCotacao(BancoDados& banco) {
  QList<CotacaoMercado::Produto> produtos;
  auto rs = banco.consulta(
      QStringLiteral("SELECT CodProd, DescProduto from tbCadProdMercado order by CodProd"));
  if (!rs) return produtos;
  produtos.reserve(rs->quantidadeLinhas());
  for (int i = 0; i < rs->quantidadeLinhas(); ++i) {
    CotacaoMercado::Produto p;
    p.codProd = rs->valor(i, 0).toInt();
    p.produto = rs->valor(i, 1).toString();
    produtos << p;
  }
  return produtos;
}

PrecosColuna PreencherItens(BancoDados& banco, const QString& evento,
                            const CotacaoMercado::Mercado& mercado) {
  PrecosColuna r;
  const auto data = dataMercado(mercado.data);
  if (!data || mercado.nome.trimmed().isEmpty()) return r;
  auto rs = banco.consulta(
      QStringLiteral("SELECT CodProd,ValorItem from tbMovMercado where ValorItem <> 0 and "
                     "NomeMercado = ? and Data = ? and Evento = ?"),
      {mercado.nome.trimmed(), DiaSerial::deData(*data), evento});
  if (!rs) return r;
  r.valida = true;
  r.precos.reserve(rs->quantidadeLinhas());
  for (int i = 0; i < rs->quantidadeLinhas(); ++i)
    r.precos.append({rs->valor(i, 0).toInt(), Moeda::deDouble(rs->valor(i, 1).toDouble())});
  return r;
}

void PreencherCabecalho(BancoDados& banco, CotacaoMercado& cotacao) {
  cotacao.mercados.clear();
  for (auto& p : cotacao.produtos) p.precos.clear();
  auto rs = banco.consulta(
      QStringLiteral("SELECT distinct NomeMercado,Data from tbMovMercado Where Evento = ? order "
                     "by NomeMercado,Data desc"),
      {cotacao.evento});
  for (int i = 0; rs && i < rs->quantidadeLinhas(); ++i) {
    const QString nome = rs->valor(i, 0).toString();
    const QString data =
        DiaSerial::paraData(rs->valor(i, 1).toInt()).toString(QStringLiteral("dd/MM/yyyy"));
    if (cotacao.mercados.isEmpty() ||
        comparaTextoJet(cotacao.mercados.constLast().nome, nome) != 0) {
      CotacaoMercado::Mercado m;
      m.nome = nome;
      m.data = data;
      adicionaMercado(cotacao, m);
    }
    cotacao.mercados.last().datas << data;
  }
  for (int c = 0; c < cotacao.mercados.size(); ++c)
    aplicaPrecosColuna(cotacao, c, PreencherItens(banco, cotacao.evento, cotacao.mercados.at(c)));
  for (int i = 0; i < cotacao.produtos.size(); ++i) CalculaMenorPreco(cotacao, i);
  ordenaProdutosCotacao(cotacao.produtos);
}

CotacaoMercado CarregaCotacao(BancoDados& banco, const QString& evento) {
  CotacaoMercado c;
  c.evento = evento;
  c.produtos = CarregaProdutoCotacao(banco);
  PreencherCabecalho(banco, c);
  return c;
}

bool GravarCotacao(BancoDados& banco, const CotacaoMercado& cotacao, QString* mensagem) {
  const QString recusa = verificaGravacaoCotacao(cotacao);
  if (mensagem) *mensagem = recusa;
  if (!recusa.isEmpty()) return false;

  const QDate hoje = banco.relogio().hoje();
  TransacaoGuarda transacao(banco);
  if (!transacao.ativa()) return false;
  const QString apaga = QStringLiteral(
      "Delete * from tbMovMercado WHERE NomeMercado = ? And Data = ? AND Evento = ?");
  const QString insere = QStringLiteral(
      "INSERT INTO tbMovMercado (CodProd, Data, NomeMercado, ValorItem, DataHoraAlt, Obs, "
      "Evento) VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (int c = 0; c < cotacao.mercados.size(); ++c) {
    const QString nome = cotacao.mercados.at(c).nome.trimmed();
    const int dia = DiaSerial::deData(*dataMercado(cotacao.mercados.at(c).data));
    if (!banco.executa(apaga, {nome, dia, cotacao.evento}).ok()) return false;
    for (const auto& p : cotacao.produtos) {
      const Moeda preco = p.precos.value(c).arredonda(2);
      if (preco <= Moeda()) continue;
      if (!banco
               .executa(insere,
                        {p.codProd, dia, nome, preco.toDouble(), hoje, QString(), cotacao.evento})
               .ok())
        return false;
    }
  }
  return transacao.confirma();
}

}  // namespace zuq
