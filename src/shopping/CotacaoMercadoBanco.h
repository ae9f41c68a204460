#pragma once
// The supermarket price comparison against the database: the event list,
// the products, the supermarket columns of an event with their prices, and
// the save of the whole table in one transaction.
#include "shopping/CotacaoMercado.h"

namespace zuq {

class BancoDados;

// PreencheEventos: the distinct events, in order; "Compra Mercado" alone
// when no price is stored.
QStringList PreencheEventos(BancoDados& banco);

// CarregaProduto: a row per product (by code), no price yet, lowest price
// "0,00".
QList<CotacaoMercado::Produto> CarregaProdutoCotacao(BancoDados& banco);

// PreencherItens: the prices above 0 stored for a supermarket, survey date
// and event. Not valid when the date is no date or the name is blank.
PrecosColuna PreencherItens(BancoDados& banco, const QString& evento,
                            const CotacaoMercado::Mercado& mercado);

// PreencherCabecalho: the event's supermarket columns (by name, each showing
// its newest survey date and listing all, newest first), the prices above 0
// of that date, every row's lowest price, the rows ordered. The products
// must be loaded.
void PreencherCabecalho(BancoDados& banco, CotacaoMercado& cotacao);

// The whole table of an event (CarregaProduto, then PreencherCabecalho).
CotacaoMercado CarregaCotacao(BancoDados& banco, const QString& evento);

// Gravar: every column checked first (verificaGravacaoCotacao); then, in one
// transaction, for each column the stored prices of its supermarket, date and
// the table's event are deleted and its prices above 0 written (stamped with
// today). False with *mensagem for a refusal, nothing written; false with an
// empty *mensagem when the database refused and everything was rolled back.
bool GravarCotacao(BancoDados& banco, const CotacaoMercado& cotacao, QString* mensagem = nullptr);

}  // namespace zuq
